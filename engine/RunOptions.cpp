/*
 * Turns the command line into RunOptions and finds the folders of the program and of its settings.
 * ParseCommandLine lets CLI11 fill local values, checks what the library does not, and copies over
 * what was given. It does not end the process itself: exitNow and exitCode tell the caller to
 * stop, with 2 for bad usage and 0 after help or version. The folder functions answer with an
 * empty path when there is no folder to use.
 */
#include "engine/RunOptions.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "engine/System.h"

namespace slotwise::engine {

namespace {

// "WxH" with both sides in range; false otherwise.
bool ParseScreenSize(const std::string& text, int& width, int& height) {
    // The first x splits the text: "540x960" has it at 3, giving "540" and "960". In "540x960x2"
    // the second side is "960x2", which fails the digit test.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) {
        return false;
    }
    auto parseSide = [](const std::string& part, int& out) {
        // Digits only, so signs and spaces are refused, and at most five of them: 99999 fits an
        // int, so stoi cannot overflow or throw.
        if (part.empty() || part.size() > 5 ||
            part.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        out = std::stoi(part);
        return out >= MIN_SCREEN_SIDE && out <= MAX_SCREEN_SIDE;
    };
    // The width is written before the height is looked at, so after a false return the outputs may
    // hold a rejected size and must not be used.
    return parseSide(text.substr(0, x), width) && parseSide(text.substr(x + 1), height);
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, std::string_view programName,
                             std::string_view version) {
    CommandLine result;
    RunOptions& o = result.options;
    CLI::App app{"Number fill-in crossword for portrait screens.", std::string(programName)};
    if (!version.empty()) {
        app.set_version_flag("--version", std::string(programName) + " " + std::string(version),
                             "Print the version and exit");
    }

    // CLI11 writes into these variables during parse, so they must outlive it. Keeping them apart
    // from the options lets an option that was not given leave its RunOptions field untouched.
    std::string screen;
    std::string window;
    float dpi = 0.0f;
    std::string prefs;
    uint64_t seed = 0;
    std::string script;
    std::string logFile;
    std::string assets;
    app.add_option("--screen", screen,
                   "Window size, WxH (default: 540x960, smaller when the display is); headless: "
                   "the screen's size in pixels");
    app.add_option("--window", window,
                   "Window size in pixels, WxH; headless: a simulated window whose centred "
                   "portrait play area is the screen");
    auto* dpiOption = app.add_option("--dpi", dpi, "Screen density in dots per inch (1 to 10000)")
                          ->check(CLI::Range(1.0f, 10000.0f));
    auto* prefsOption = app.add_option("--prefs", prefs, "Folder of the stored settings");
    auto* seedOption = app.add_option("--seed", seed, "Seed of all game randomness");
    // This flag is bound straight to the options, since absent and false mean the same here.
    app.add_flag("--headless", o.headless,
                 "No window: offscreen rendering, dummy audio, virtual clock");
    auto* scriptOption = app.add_option("--script", script, "Run the commands of this file");
    auto* logOption = app.add_option("--log", logFile, "Also write the log to this file");
    auto* assetsOption = app.add_option("--assets", assets, "Folder the resource paths start at");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests arrive as a ParseError too. app.exit prints the fitting text
        // and returns 0 for those; its various error codes are all folded into 2.
        result.exitNow = true;
        result.exitCode = app.exit(e);
        if (result.exitCode != 0) {
            result.exitCode = 2;
        }
        return result;
    }
    // The size options are judged by their text, not their count, so an empty value is treated as
    // not given.
    if (!screen.empty() && !ParseScreenSize(screen, o.screenWidth, o.screenHeight)) {
        std::fprintf(stderr, "--screen: expected WxH with sides from %d to %d, got '%s'\n",
                     MIN_SCREEN_SIDE, MAX_SCREEN_SIDE, screen.c_str());
        result.exitNow = true;
        result.exitCode = 2;
        return result;
    }
    o.screenGiven = !screen.empty();
    if (!window.empty()) {
        // Checked only after --screen has parsed, so a malformed --screen is reported first even
        // when both options are present.
        if (o.screenGiven) {
            std::fprintf(stderr, "--screen and --window: give one of them\n");
            result.exitNow = true;
            result.exitCode = 2;
            return result;
        }
        if (!ParseScreenSize(window, o.windowWidth, o.windowHeight)) {
            std::fprintf(stderr, "--window: expected WxH with sides from %d to %d, got '%s'\n",
                         MIN_SCREEN_SIDE, MAX_SCREEN_SIDE, window.c_str());
            result.exitNow = true;
            result.exitCode = 2;
            return result;
        }
    }
    // From here on count() decides, because the value alone cannot tell "not given" from a given
    // one: --seed 0 sets the seed to 0, while no --seed leaves o.seed as it was.
    if (dpiOption->count() > 0) {
        if (!std::isfinite(dpi)) {  // the range check lets a NaN through
            std::fprintf(stderr, "--dpi: expected a number from 1 to 10000\n");
            result.exitNow = true;
            result.exitCode = 2;
            return result;
        }
        o.dpi = dpi;
    }
    if (prefsOption->count() > 0) {
        o.prefsDir = prefs;
    }
    if (seedOption->count() > 0) {
        o.seed = seed;
    }
    if (scriptOption->count() > 0) {
        o.scriptFile = script;
    }
    if (logOption->count() > 0) {
        o.logFile = logFile;
    }
    if (assetsOption->count() > 0) {
        o.assetsDir = assets;
    }
    return result;
}

std::filesystem::path ProgramFolder() {
    const auto base = detail::ProgramFolderPath();
    // An empty path stands for a program folder that could not be found.
    return base ? std::filesystem::path(*base) : std::filesystem::path();
}

std::filesystem::path PreferencesFolder(const RunOptions& options, const std::string& organisation,
                                        const std::string& application) {
    // A folder named in the options is final: if it cannot be used, the result is empty rather
    // than the per-user folder, so settings do not silently go elsewhere.
    if (options.prefsDir) {
        std::error_code ec;
        // Creates missing parents as well; a folder that already exists is not an error.
        std::filesystem::create_directories(*options.prefsDir, ec);
        if (ec || !std::filesystem::is_directory(*options.prefsDir)) {
            std::fprintf(stderr, "Cannot use the preferences folder %s: %s\n",
                         options.prefsDir->string().c_str(), ec.message().c_str());
            return {};
        }
        return *options.prefsDir;
    }
    std::string problem;
    const auto path = detail::PreferencesFolderPath(organisation, application, problem);
    if (!path) {
        std::fprintf(stderr, "No per-user preferences folder: %s\n", problem.c_str());
        return {};
    }
    return *path;
}

}  // namespace slotwise::engine
