// The game binary: command line, stored settings, build settings, the screens, the loop.
#include <filesystem>
#include <memory>

#include "ads/AdsLog.h"
#include "ads/local/LocalAnalytics.h"
#include "ads/sdk/Analytics.h"
#include "engine/Engine.h"
#include "engine/RunOptions.h"
#include "progress/BuildSettings.h"
#include "progress/Common.h"
#include "progress/SettingsStore.h"
#include "screen/GameScripts.h"
#include "ui/GameSceneLayout.h"
#include "ui/LevelScene.h"
#include "ui/ScreensDump.h"
#include "ui/StartScene.h"

#ifndef SLOTWISE_DEFAULT_ASSETS_DIR
#define SLOTWISE_DEFAULT_ASSETS_DIR "assets"
#endif

namespace {

using namespace slotwise;

std::unique_ptr<SettingsStore> OpenStore(const engine::RunOptions& options, LogSink& log) {
    const std::filesystem::path folder = engine::PreferencesFolder(options, "Slotwise", "Slotwise");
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

}  // namespace

int main(int argc, char** argv) {
    const engine::CommandLine commandLine = engine::ParseCommandLine(argc, argv, "slotwise");
    if (commandLine.exitNow) {
        return commandLine.exitCode;
    }
    engine::Engine engine(commandLine.options);
    if (!commandLine.options.assetsDir) {
        engine.SetResourceRoot(SLOTWISE_DEFAULT_ASSETS_DIR);
    }
    LogSink& log = engine.Log();
    AdsLog::Use(&log);
    Common::UseLog(&log);

    std::unique_ptr<SettingsStore> store = OpenStore(commandLine.options, log);
    Common::UseStore(store.get());
    Common::LoadBuildSettings(
        BuildSettings::LoadFile(engine.ResourceRoot() / "build_settings.txt", log), log);

    LocalAnalytics analytics(engine.MainThread());
    Analytics::Use(&analytics);

    // The title screen opens the run and is never loaded again; the game loads the other two
    // by name.
    engine.RegisterScene("StartScene", BuildStartSceneLayout);
    engine.RegisterScene("LevelScene", BuildLevelSceneLayout);
    engine.RegisterScene("GameScene", BuildGameSceneLayout);
    engine.AddDumpSection("settings", [&store] { return SettingsJson(*store); });
    AddGameDumpSection(engine);
    AddScreensDumpSections(engine);
    AddGameScriptCommands(engine);

    int status = 1;
    if (engine.Open("Slotwise")) {
        status = engine.Run("StartScene");
    }
    Analytics::Use(nullptr);
    Common::UseStore(nullptr);
    Common::UseLog(nullptr);
    AdsLog::Use(nullptr);
    return status;
}
