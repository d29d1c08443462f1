#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "ads/AdServices.h"
#include "ads/local/CallbackThread.h"
#include "ads/local/LocalAdNetwork.h"
#include "ads/local/LocalAnalytics.h"
#include "ads/sdk/Analytics.h"
#include "engine/Engine.h"
#include "engine/RunOptions.h"
#include "progress/Common.h"
#include "progress/SettingsStore.h"
#include "ui/GameServices.h"

namespace slotwise {

namespace fs = std::filesystem;

// An assets folder for one test: the shipped art and the hand-made levels, plus a pack folder
// the test may write levels into.
class TempAssets {
  public:
    TempAssets() {
        root_ = fs::temp_directory_path() / ("slotwise-screen-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(counter_++));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Data" / "Pack2");
        for (const char* dir : {"images", "fonts", "sounds"}) {
            fs::create_directory_symlink(fs::path(SLOTWISE_ASSETS_DIR) / dir, root_ / dir);
        }
        for (const char* pack : {"Pack0", "Pack1"}) {
            fs::create_directory_symlink(fs::path(SLOTWISE_TEST_LEVELS_DIR) / "Data" / pack,
                                         root_ / "Data" / pack);
        }
    }
    ~TempAssets() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void WriteLevel(int level, const std::string& text) const {
        std::ofstream(root_ / "Data" / "Pack2" / ("lst_" + std::to_string(level) + ".txt")) << text;
    }
    const fs::path& Root() const { return root_; }

  private:
    static inline int counter_ = 0;
    fs::path root_;
};

// The options of a headless run of the game on those assets.
inline engine::RunOptions HeadlessOptions(const fs::path& assets, int width, int height, float dpi,
                                          uint64_t seed) {
    engine::RunOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    options.dpi = dpi;
    options.headless = true;
    options.seed = seed;
    options.assetsDir = assets;
    return options;
}

// Taps an engine screen point (origin bottom-left) with real pointer events, a frame for each.
inline void TapScreen(engine::Engine& engine, engine::Vec2 at) {
    const float topY = static_cast<float>(engine.ScreenHeight()) - at.y;
    engine.PushPointer(engine::PointerAction::Down, engine::Vec2{at.x, topY});
    engine.RunFrames(1);
    engine.PushPointer(engine::PointerAction::Up, engine::Vec2{at.x, topY});
    engine.RunFrames(1);
}

// The headless game for a suite of its screens: an engine on a TempAssets folder and a store in
// memory, with what the screens reach (GameServices, analytics calling back between frames) and,
// when the test starts it, the built-in test ad network; torn down in the order they need.
class GameScreenTest : public ::testing::Test {
  protected:
    // A new engine with those options and its services, in place of the one before (a test may
    // open the game more than once). The suite registers its scenes and opens the engine.
    void MakeEngine(const engine::RunOptions& options) {
        Common::UseStore(&store_);
        services_.reset();
        engine_ = std::make_unique<engine::Engine>(options);
        services_ = std::make_unique<GameServices>(*engine_);
        callbacks_ = std::make_unique<BetweenFramesCallbacks>(engine_->MainThread());
        analytics_ = std::make_unique<LocalAnalytics>(*callbacks_);
        Analytics::Use(analytics_.get());
    }
    // The built-in test network, answering as settings say.
    void StartTestAds(const LocalAdSettings& settings) {
        network_ = std::make_unique<LocalAdNetwork>(*engine_, settings, *callbacks_);
        AdServices::Use(&network_->Mobile(), &network_->Video(), AdUnitIds{});
    }
    // A test network that starts and loads at once, so the banner exists a few frames in.
    static LocalAdSettings InstantAds() {
        LocalAdSettings ads;
        ads.startSeconds = 0.0;
        ads.loadSeconds = 0.0;
        return ads;
    }
    void TearDown() override {
        Analytics::Use(nullptr);
        AdServices::Clear();
        network_.reset();
        services_.reset();
        engine_.reset();
        Common::UseStore(nullptr);
    }
    // Taps a screen point (origin bottom-left) with real pointer events.
    void Tap(engine::Vec2 at) { TapScreen(*engine_, at); }

    TempAssets assets_;
    MemorySettingsStore store_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<GameServices> services_;  // after the engine, gone before it
    std::unique_ptr<CallbackThread> callbacks_;
    std::unique_ptr<LocalAnalytics> analytics_;
    std::unique_ptr<LocalAdNetwork> network_;
};

}  // namespace slotwise
