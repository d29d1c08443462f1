// The game binary: command line, stored settings, build settings, the screens, the loop.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdControllers.h"
#include "ads/AdServices.h"
#include "ads/AdsLog.h"
#include "ads/local/CallbackThread.h"
#include "ads/local/LocalAdNetwork.h"
#include "ads/local/LocalAnalytics.h"
#include "ads/sdk/Analytics.h"
#ifndef __EMSCRIPTEN__
#include "ads/local/WorkerCallbackThread.h"
#endif
#include "app/Platform.h"
#include "engine/Engine.h"
#include "engine/RunOptions.h"
#include "progress/BuildSettings.h"
#include "progress/Common.h"
#include "progress/EarlierSave.h"
#include "progress/GameNames.h"
#include "progress/SaveLock.h"
#include "progress/SettingsStore.h"
#include "screen/GameScene.h"
#include "screen/GameScripts.h"
#include "ui/GameFace.h"
#include "ui/GameSceneLayout.h"
#include "ui/GameServices.h"
#include "ui/GoBack.h"
#include "ui/LevelScene.h"
#include "ui/Notice.h"
#include "ui/ScreensDump.h"
#include "ui/StartScene.h"

namespace {

using namespace slotwise;

// The player's save: one folder named after the game.
std::filesystem::path StoreFolder(const engine::RunOptions& options) {
    return engine::PreferencesFolder(options, "", "Slotwise");
}

// The game's data (levels, art, sounds, fonts): --assets, else the data folder installed beside
// the program (at the same place relative to it in the build tree); in a browser, the page's
// packed files. Empty when there is none, which the caller reports.
std::filesystem::path DataFolder(const engine::RunOptions& options) {
    if (options.assetsDir) {
        return *options.assetsDir;
    }
#ifdef SLOTWISE_DATA_FROM_PROGRAM
    const std::filesystem::path program = engine::ProgramFolder();
    const std::filesystem::path data = (program / SLOTWISE_DATA_FROM_PROGRAM).lexically_normal();
    std::error_code ec;
    if (program.empty() || !std::filesystem::is_regular_file(data / "build_settings.txt", ec)) {
        std::fprintf(stderr,
                     "Cannot find the game's data in %s: the game is not installed whole. Give "
                     "its folder with --assets DIR.\n",
                     data.string().c_str());
        return {};
    }
    return data;
#else
    return "assets";
#endif
}

std::unique_ptr<SettingsStore> OpenStore(const std::filesystem::path& folder, LogSink& log) {
    if (folder.empty()) {
        log.Write(LogLevel::Warning,
                  "No preferences folder: progress is kept in memory for this run only");
        return std::make_unique<MemorySettingsStore>();
    }
    return std::make_unique<FileSettingsStore>(folder, log);
}

nlohmann::json SettingsJson(const SettingsStore& store) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : store.Entries()) {
        out[key] = value;
    }
    return out;
}

// The desktop's test network calls back from a worker thread, as a real network does; the web
// build has no threads, so its callbacks come between frames.
std::unique_ptr<CallbackThread> MakeCallbackThread(engine::Engine& engine) {
#ifdef __EMSCRIPTEN__
    return std::make_unique<BetweenFramesCallbacks>(engine.MainThread());
#else
    (void)engine;
    return std::make_unique<WorkerCallbackThread>();
#endif
}

}  // namespace

int main(int argc, char** argv) {
    // The test network's switches first; the engine reads the rest.
    std::vector<std::string> args(argv + 1, argv + argc);
    LocalAdSettings adSettings;
    if (const std::string error = TakeLocalAdSwitches(args, adSettings); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::vector<const char*> engineArgv{argv[0]};
    bool help = false;
    for (const std::string& arg : args) {
        engineArgv.push_back(arg.c_str());
        help = help || arg == "--help" || arg == "-h";
    }
    const engine::CommandLine commandLine =
        app::ReadCommandLine(static_cast<int>(engineArgv.size()), engineArgv.data());
    if (help) {
        std::fputs(LocalAdSwitchesHelp().c_str(), stdout);
    }
    if (commandLine.exitNow) {
        return commandLine.exitCode;
    }
    const std::filesystem::path dataFolder = DataFolder(commandLine.options);
    if (dataFolder.empty()) {
        return 1;
    }
    engine::Engine engine(commandLine.options);
    engine.SetResourceRoot(dataFolder);
    LogSink& log = engine.Log();
    AdsLog::Use(&log);
    Common::UseLog(&log);
    // What Common's sound, ad, store-page and object entry points and the reward flow reach.
    const GameServices services(engine);

    // One game on one save: a second run on the same folder would save its own view over the
    // first one's.
    std::filesystem::path storeFolder = StoreFolder(commandLine.options);
    std::unique_ptr<SaveLock> saveLock;
    if (!storeFolder.empty()) {
        saveLock = std::make_unique<SaveLock>(storeFolder);
        if (saveLock->GetState() == SaveLock::State::Taken) {
            std::fprintf(stderr,
                         "Slotwise is already running with the save in %s: close it first, or "
                         "give this run a folder of its own with --prefs DIR.\n",
                         storeFolder.string().c_str());
            return 2;
        }
        if (saveLock->GetState() == SaveLock::State::Unlocked) {
            log.Write(LogLevel::Warning, saveLock->Problem() +
                                             "; nothing keeps a second copy of the game off "
                                             "this save");
        }
    }
    if (!storeFolder.empty() && !commandLine.options.prefsDir) {
        storeFolder = AdoptEarlierSave(storeFolder / "Slotwise", storeFolder, log);
    }
    // A save that fails is told to the player once, over whatever screen is open; the game goes
    // on with its values in memory and tries again at the next save.
    bool toldSaveProblem = false;
    std::unique_ptr<SettingsStore> store =
        app::KeepStore(OpenStore(storeFolder, log), [&engine, &toldSaveProblem] {
            if (!std::exchange(toldSaveProblem, true)) {
                ShowNotice(engine, SAVE_PROBLEM_NOTICE);
            }
        });
    Common::UseStore(store.get());
    const BuildSettings buildSettings = Common::LoadBuildSettings(
        BuildSettings::LoadFile(engine.ResourceRoot() / "build_settings.txt", log), log);

    // The title screen opens the run and is never loaded again; the game loads the other two
    // by name.
    engine.RegisterScene(std::string(scenes::START), BuildStartSceneLayout);
    engine.RegisterScene(std::string(scenes::LEVELS), BuildLevelSceneLayout);
    engine.RegisterScene(std::string(scenes::GAME), BuildGameSceneLayout);
    engine.AddDumpSection("settings", [&store] { return SettingsJson(*store); });
    // The live game screen and its HUD, for the dumps and the script commands.
    AddGameDumpSection(engine, GameScene::Inst);
    AddScreensDumpSections(engine, GameFace::Inst);
    AddNoticeDumpSection(engine);
    AddGameScriptCommands(engine, GameScene::Inst);
    AddBackScriptCommand(engine);
    engine.GetKeyboard().SetBackHandler([&engine] { return GoBack(engine); });
    // A rounded yellow outline with dark edges, which reads on the navy and on the dialogs.
    engine.GetKeyboard().SetRingArt("images/focus_ring.png", engine::Insets{32, 32, 32, 32}, 1.0f,
                                    6.0f);

    int status = 1;
    if (engine.Open("Slotwise")) {
#ifndef __EMSCRIPTEN__
        // A page's icons are its own (index.html and the manifest name them): decoding this
        // one there only held up the first frame.
        engine.GetDevice().SetWindowIcon(engine.ResourceRoot() / "images/app_icon.png");
#endif
        // Made after the engine and gone before it: the callback thread is joined first, so
        // nothing it runs outlives what it reports to.
        const std::unique_ptr<CallbackThread> callbacks = MakeCallbackThread(engine);
        LocalAnalytics analytics(*callbacks);
        Analytics::Use(&analytics);
        adSettings.seed = engine.Options().seed.value_or(1);
        adSettings.replayable = commandLine.options.headless;
        LocalAdNetwork adNetwork(engine, adSettings, *callbacks);
        AdServices::Use(&adNetwork.Mobile(), &adNetwork.Video(), AdUnitIds::From(buildSettings));
        AdServices::UseDraw([&engine] { return engine.Rng().Range(0, 2); });
        engine.AddDumpSection("ads", [&adNetwork] {
            nlohmann::json out = AdsDump();
            out["network"] = adNetwork.DumpState();
            return out;
        });
        status = app::RunGame(engine, std::string(scenes::START));
        // Nothing is handed over any more: once what was runs, no callback outlives the run.
        callbacks->Settle();
        engine.AddDumpSection("ads", [] { return AdsDump(); });
        AdServices::Clear();
        Analytics::Use(nullptr);
    }
    Common::UseStore(nullptr);
    Common::UseLog(nullptr);
    AdsLog::Use(nullptr);
    return status;
}
