#pragma once

// The real game screen for benchmarks: the shipped assets, settings in memory, headless at a
// phone's size with the software renderer.
#include <memory>
#include <string>

#include "ads/AdsLog.h"
#include "ads/local/CallbackThread.h"
#include "ads/local/LocalAnalytics.h"
#include "ads/sdk/Analytics.h"
#include "engine/Engine.h"
#include "progress/Common.h"
#include "progress/SettingsStore.h"
#include "screen/GameScene.h"
#include "screen/GameScripts.h"
#include "ui/GameSceneLayout.h"
#include "ui/GameServices.h"

namespace slotwise::bench {

class GameRun {
  public:
    // Opens the engine with the level stored as the current one; with enter, the game screen is
    // loaded and drawn (two frames), else nothing is loaded yet.
    GameRun(int pack, int level, int width = 720, int height = 1280, bool enter = true) {
        store_.SetInt(Common::KEY_CURR_PACK, pack);
        store_.SetInt(Common::GetLevelKeyStr(pack), level);
        store_.SetInt(Common::KEY_TOTAL_COIN, 500);
        Common::UseStore(&store_);
        engine::RunOptions options;
        options.headless = true;
        options.seed = 11;
        options.screenWidth = width;
        options.screenHeight = height;
        options.dpi = 320.0f;
        options.assetsDir = SLOTWISE_ASSETS_DIR;
        services_.reset();
        engine_ = std::make_unique<engine::Engine>(options);
        services_ = std::make_unique<GameServices>(*engine_);
        AdsLog::Use(&engine_->Log());
        Common::UseLog(&engine_->Log());
        callbacks_ = std::make_unique<BetweenFramesCallbacks>(engine_->MainThread());
        analytics_ = std::make_unique<LocalAnalytics>(*callbacks_);
        Analytics::Use(analytics_.get());
        engine_->RegisterScene("GameScene", BuildGameSceneLayout);
        AddGameDumpSection(*engine_, GameScene::Inst);
        AddGameScriptCommands(*engine_, GameScene::Inst);
        opened_ = engine_->Open("bench");
        if (opened_ && enter) {
            engine_->LoadScene("GameScene");
            engine_->RunFrames(2);
        }
    }
    ~GameRun() {
        Analytics::Use(nullptr);
        services_.reset();
        engine_.reset();
        Common::UseStore(nullptr);
        Common::UseLog(nullptr);
        AdsLog::Use(nullptr);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    bool Opened() const { return opened_; }
    engine::Engine& Engine() { return *engine_; }
    SettingsStore& Store() { return store_; }
    // Runs script lines (the game's own commands included); true when they all held.
    bool Script(const std::string& text) { return engine_->RunScriptText(text, "bench") == 0; }

  private:
    MemorySettingsStore store_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<GameServices> services_;  // after the engine, gone before it
    std::unique_ptr<CallbackThread> callbacks_;
    std::unique_ptr<LocalAnalytics> analytics_;
    bool opened_ = false;
};

}  // namespace slotwise::bench
