#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace slotwise::engine {

// The sides a screen or window may have, in pixels.
inline constexpr int MIN_SCREEN_SIDE = 64;
inline constexpr int MAX_SCREEN_SIDE = 8192;

// How one run of the program is set up, from the command line.
struct RunOptions {
    int screenWidth = 540;  // --screen: window (or headless screen) size in pixels
    int screenHeight = 960;
    bool screenGiven = false;  // --screen was given (else a window fits the display)
    int windowWidth = 0;       // --window: a headless run's simulated window (0: none)
    int windowHeight = 0;
    std::optional<float> dpi;                         // --dpi; else the display's; else 160
    std::optional<std::filesystem::path> prefsDir;    // --prefs: per-user preferences folder
    std::optional<uint64_t> seed;                     // --seed: all game randomness
    bool headless = false;                            // no window, virtual clock, dummy drivers
    std::optional<std::filesystem::path> scriptFile;  // --script: implies a scripted run
    std::optional<std::filesystem::path> logFile;     // --log: copy of every log line
    std::optional<std::filesystem::path> assetsDir;   // --assets: root of resource paths
};

// What the command line asks for: either a run with these options, or an immediate exit
// (after --help, or after a usage error that has already been printed).
struct CommandLine {
    RunOptions options;
    bool exitNow = false;  // true: do not run; return exitCode from main
    int exitCode = 0;
};

// Parses --screen WxH, --window WxH, --dpi N, --prefs DIR, --seed N, --headless, --script FILE,
// --log FILE, --assets DIR, --help and, given a version, --version (prints "<program> <version>"
// and exits with 0). Never throws; usage errors are printed to stderr with exitCode 2.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::string_view programName,
                             std::string_view version = {});

// The folder the running program's file is in (empty when the system does not say).
std::filesystem::path ProgramFolder();

// The folder that holds the player's stored settings: --prefs when given (created when missing),
// else SDL's per-user folder for the given organisation (may be empty: the application's
// folder only) and application. Empty on failure
// (logged to stderr); the caller then runs without persistence.
std::filesystem::path PreferencesFolder(const RunOptions& options, const std::string& organisation,
                                        const std::string& application);

}  // namespace slotwise::engine
