// The game screen opened on a level of a pack, headless or in a simulated window, for the game
// screen's suites.
#pragma once

#include <string>

#include "ScreenTestSupport.h"
#include "ads/BannerAds.h"
#include "engine/Engine.h"
#include "progress/Common.h"
#include "screen/GameScene.h"
#include "ui/GameSceneLayout.h"

namespace slotwise {

class GameSceneTest : public GameScreenTest {
  protected:
    void Open(int pack, int level, int width = 720, int height = 1280, float dpi = 320.0f) {
        Open(pack, level, HeadlessOptions(assets_.Root(), width, height, dpi, 7));
    }
    // The game screen in a headless run with a simulated window of that size around it.
    void OpenInWindow(int pack, int level, int windowWidth, int windowHeight, float dpi = 320.0f) {
        engine::RunOptions options = HeadlessOptions(assets_.Root(), 720, 1280, dpi, 7);
        options.windowWidth = windowWidth;
        options.windowHeight = windowHeight;
        Open(pack, level, options);
    }
    void Open(int pack, int level, const engine::RunOptions& options) {
        store_.SetInt(Common::KEY_CURR_PACK, pack);
        store_.SetInt(Common::GetLevelKeyStr(pack), level);
        MakeEngine(options);
        engine_->RegisterScene("GameScene", BuildGameSceneLayout);
        ASSERT_TRUE(engine_->Open("screen test"));
        StartTestAds(InstantAds());
        engine_->LoadScene("GameScene");
        engine_->RunFrames(5);
        ASSERT_NE(GameScene::Inst.Get(), nullptr);
    }
    GameScene& Scene() { return *GameScene::Inst.Get(); }
};

inline bool BannerShown() {
    return BannerAds::Inst && BannerAds::Inst->Shown();
}

}  // namespace slotwise
