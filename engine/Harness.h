#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Script.h"

namespace slotwise::engine {

class Engine;

// The test harness: the state dump (the engine's sections and the ones the game adds), the
// script commands the game adds, and the script runner of a headless run.
class Harness {
  public:
    explicit Harness(Engine& engine) : engine_(engine) {}

    // The state dump: scene, time, frame, screen, settings, layers (names of shown layers),
    // labels (every shown label's text by object name; repeated names get "#2", "#3"), audio
    // (plays per clip name), openedUrls, then every registered section.
    nlohmann::json StateDump();
    // Adds (or replaces) a top-level section of the dump; "settings" replaces the default empty
    // settings object.
    void AddDumpSection(std::string name, std::function<nlohmann::json()> section);
    // Adds (or replaces) a script command; usage is shown in errors about it.
    void AddScriptCommand(std::string name, ScriptCommand handler, std::string usage = {});
    // Runs a script file: returns 0 when every command ran and every expect held, 1 when an
    // expect failed or a command failed, 2 when the file cannot be read or a line is malformed.
    // Messages go to stderr.
    int RunScript(const std::filesystem::path& file);
    // Runs script text (the same rules; name is used in messages).
    int RunScriptText(const std::string& text, const std::string& name);

  private:
    struct Command {
        ScriptCommand handler;
        std::string usage;
    };
    Engine& engine_;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> dumpSections_;
    std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace slotwise::engine
