#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/RunOptions.h"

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

}  // namespace slotwise
