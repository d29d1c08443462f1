#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Script.h"
#include "engine/ScriptTask.h"

namespace slotwise::engine {

class Engine;

namespace detail {
struct ScriptLine;
}

// The test harness: the state dump (the engine's sections and the ones the game adds), the
// script commands the game adds, and the script runner of a headless run.
class Harness {
  public:
    explicit Harness(Engine& engine) : engine_(engine) {}

    // The state dump: scene, time, frame, screen, settings, layers (names of shown layers),
    // labels (every shown label's text by object name; repeated names get "#2", "#3"), buttons
    // (every shown button: name, its layer, box in screen pixels from the top-left and the `touch`
    // box that takes its presses), audio (plays per clip name), openedUrls, then every registered
    // section.
    nlohmann::json StateDump();
    // Adds (or replaces) a top-level section of the dump; "settings" replaces the default empty
    // settings object.
    void AddDumpSection(std::string name, std::function<nlohmann::json()> section);
    // Adds (or replaces) a script command; usage is shown in errors about it. With shape, a line
    // whose words after the name do not match it one for one makes the script malformed (exit 2,
    // before anything runs); without, the handler judges its words when it runs.
    void AddScriptCommand(std::string name, ScriptCommand handler, std::string usage = {},
                          std::optional<std::vector<ScriptArg>> shape = std::nullopt);
    // Checks a whole script and sets it up to run, a command at a time, in the turns the frame
    // loop gives it: 0 when it is ready, 2 when the file cannot be read or a line is malformed
    // (nothing runs then). Messages go to stderr.
    int StartScript(const std::filesystem::path& file);
    int StartScript(const std::string& text, const std::string& name);
    bool ScriptRunning() const { return script_.has_value(); }
    // The script's turn before a frame: runs its commands until one waits for frames (true: run
    // a frame) or the script ends (false; ScriptStatus() then tells how).
    bool ScriptTurn();
    // A frame ran for the script.
    void FrameRan();
    // Drops the script where it is (the run is ending).
    void StopScript();
    // How the last script ended: 0 when every command ran and every expect held, 1 when an
    // expect or a command failed.
    int ScriptStatus() const { return scriptStatus_; }

    // Runs a script file to its end now, running the frames it asks for: 0, 1 or 2 as above; a
    // quit requested meanwhile ends it with the quit's status.
    int RunScript(const std::filesystem::path& file);
    // Runs script text the same way (name is used in messages).
    int RunScriptText(const std::string& text, const std::string& name);

  private:
    bool CheckLines(const std::vector<detail::ScriptLine>& lines, const std::string& name) const;
    ScriptTask RunLines(std::vector<detail::ScriptLine> lines, std::string name);
    int DriveScript();

    struct Command {
        ScriptCommand handler;
        std::string usage;
        std::optional<std::vector<ScriptArg>> shape;
    };
    Engine& engine_;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> dumpSections_;
    std::map<std::string, Command, std::less<>> commands_;
    detail::ScriptWait wait_;
    std::optional<ScriptTask> script_;
    int scriptStatus_ = 0;
};

}  // namespace slotwise::engine
