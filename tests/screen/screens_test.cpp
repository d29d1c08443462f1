// The three screens on the real engine, headless: every screen change and its delay, fades,
// pressed buttons, the title at rest and the HUD's gate rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "ScreensTestSupport.h"
#include "ads/AdServices.h"
#include "ads/BannerAds.h"
#include "ads/local/CallbackThread.h"
#include "ads/local/LocalAdNetwork.h"
#include "ads/local/LocalAnalytics.h"
#include "ads/sdk/Analytics.h"
#include "core/Rules.h"
#include "engine/Engine.h"
#include "progress/Common.h"
#include "progress/SettingsStore.h"
#include "screen/BoardArt.h"
#include "screen/BoardLayout.h"
#include "screen/GameScene.h"
#include "screen/PanelArt.h"
#include "ui/Alert2.h"
#include "ui/AudioPlay.h"
#include "ui/GameFace.h"
#include "ui/GameSceneLayout.h"
#include "ui/GameServices.h"
#include "ui/LevelScene.h"
#include "ui/ScreenFade.h"
#include "ui/ScreensDump.h"
#include "ui/Settings.h"
#include "ui/StartScene.h"
#include "ui/Success.h"
#include "ui/TxtFloatUp.h"
#include "ui/UiKit.h"

namespace slotwise {
namespace {

// ---- Screen changes -----------------------------------------------------------------------------

struct SceneChangeCase {
    const char* name;
    const char* from;
    // Prepares the screen (store values, an open dialog) and clicks the trigger.
    std::function<void(ScreensTest&)> trigger;
    int delayFrames;  // 60 per second
    const char* to;
};

class SceneChangeTest : public ScreensTest, public ::testing::WithParamInterface<SceneChangeCase> {
  public:
    using ScreensTest::ButtonNamed;
    using ScreensTest::Face;
    using ScreensTest::ShowLayer;
    MemorySettingsStore& Store() { return store_; }
};

TEST_P(SceneChangeTest, ClicksAtOnceAndLoadsAfterItsDelay) {
    const SceneChangeCase& c = GetParam();
    store_.SetInt(Common::KEY_CURR_PACK, 0);
    store_.SetInt(Common::GetLevelKeyStr(0), 1);
    Open(c.from);
    const int clicks = Clicks();
    c.trigger(*this);
    // A dialog the trigger opened is built on the spot; the next screen only after the delay.
    const uint64_t before = engine_->AllObjects().back()->Serial();
    EXPECT_EQ(Clicks(), clicks + 1);
    engine_->RunFrames(c.delayFrames - 1);
    EXPECT_EQ(engine_->CurrentScene(), c.from);
    EXPECT_LE(engine_->AllObjects().back()->Serial(), before) << "nothing was built yet";
    // The screen has nearly sunk into the background as its load comes due ...
    EXPECT_GT(ScreenFade::Inst->Alpha(), 0.8f);
    engine_->RunFrames(2);
    EXPECT_EQ(engine_->CurrentScene(), c.to);
    EXPECT_GT(engine_->AllObjects().back()->Serial(), before) << "the screen was built anew";
    // ... and the next rises out of it, and then the fade costs nothing.
    EXPECT_GT(ScreenFade::Inst->Alpha(), 0.8f);
    engine_->RunFrames(12);
    EXPECT_EQ(ScreenFade::Inst->Alpha(), 0.0f);
    EXPECT_FALSE(ScreenFade::Inst->Owner().IsShown());
}

// A screen change whose action is dropped before it is due (its panel hidden first) leaves the
// screen as it was: the fade comes back.
TEST_F(ScreensTest, AFadeWhoseLoadNeverComesRisesAgain) {
    Open("GameScene");
    ShowLayer(Face().canvasSetting);
    engine_->RunFrames(12);
    ButtonNamed("btnHome").Click();
    Face().canvasSetting->SetShown(false);
    engine_->RunFrames(30);
    EXPECT_EQ(engine_->CurrentScene(), "GameScene");
    EXPECT_EQ(ScreenFade::Inst->Alpha(), 0.0f);
}

// A dialog grows and fades in over its first 0.18 s and takes presses from its first frame; once
// hidden it fades out over 0.1 s and takes none; then nothing is drawn again.
TEST_F(ScreensTest, DialogsFadeInPressableAtOnceAndFadeOutPressableNoMore) {
    Open("GameScene");
    engine_->RunFrames(20);
    Face().OpenAlert2(Common::AlertKind::HowToPlay, GameFace::HowToPlayTitle(),
                      GameFace::HowToPlayContent());
    engine::Object* layer = Face().alertCanvas2.Built();
    ASSERT_NE(layer, nullptr);
    const auto alpha = [this] {
        return engine_->StateDump()["dialogs"]["alertCanvas2"]["alpha"].get<double>();
    };
    engine_->RunFrames(1);
    const double first = alpha();
    EXPECT_GT(first, 0.0);
    EXPECT_LT(first, 0.6);
    const engine::Rect ok = ButtonNamed("btnOk").Owner().Ui()->ScreenRect();
    EXPECT_EQ(engine_->UiElementAt(ok.Centre()), &ButtonNamed("btnOk").Owner());
    double last = first;
    for (int frame = 0; frame < 10; ++frame) {
        engine_->RunFrames(1);
        EXPECT_GE(alpha(), last);
        last = alpha();
    }
    EXPECT_EQ(alpha(), 1.0);
    layer->SetShown(false);
    engine_->RunFrames(2);
    EXPECT_GT(alpha(), 0.0);
    EXPECT_LT(alpha(), 1.0);
    EXPECT_NE(engine_->UiElementAt(ok.Centre()), &ButtonNamed("btnOk").Owner());
    engine_->RunFrames(6);
    EXPECT_EQ(alpha(), 0.0);
    const uint64_t drawn = engine_->Stats().renderedFrames;
    engine_->RunFrames(20);
    EXPECT_EQ(engine_->Stats().renderedFrames, drawn);
}

// Arriving coins clink as they land in the chip, not before.
TEST_F(ScreensTest, CoinsClinkAsTheyLandInTheChip) {
    Open("GameScene");
    const auto clinks = [this] {
        return engine_->StateDump()["audio"]["cues"].value("sounds/coins.wav", 0);
    };
    Face().CoinsArrive(Common::COIN_REWARD);
    engine_->RunFrames(20);
    EXPECT_EQ(clinks(), 0);
    engine_->RunFrames(12);
    EXPECT_EQ(clinks(), 1);
    engine_->RunFrames(60);
    EXPECT_EQ(clinks(), 1);
}

// A button squashes while held, springs back when let go, and comes to rest at its size.
TEST_F(ScreensTest, AButtonSquashesWhileHeldAndSpringsBack) {
    Open("StartScene");
    engine::Object& play = ButtonNamed("btnPlay").Owner();
    const engine::Rect rest = play.Ui()->ScreenRect();
    const engine::Vec2 at{rest.Centre().x,
                          static_cast<float>(engine_->ScreenHeight()) - rest.Centre().y};
    engine_->PushPointer(engine::PointerAction::Down, at);
    engine_->RunFrames(6);
    EXPECT_LT(play.Ui()->DrawScale(), 0.95f);
    EXPECT_EQ(play.Ui()->ScreenRect().width, rest.width);  // where it takes presses stays
    // Let go off the button, so that PLAY does not load the pack list (which would destroy the
    // button while the spring is still being read).
    engine_->PushPointer(engine::PointerAction::Up, engine::Vec2{2.0f, 2.0f});
    bool sprang = false;
    for (int frame = 0; frame < 30; ++frame) {
        engine_->RunFrames(1);
        sprang = sprang || play.Ui()->DrawScale() > 1.0f;
    }
    EXPECT_TRUE(sprang);
    EXPECT_EQ(play.Ui()->DrawScale(), 1.0f);
}

// The title's emblem breathes for a few seconds, stands still, and breathes again after a press.
TEST_F(ScreensTest, TheTitleMovesAtRestForAFewSecondsAndAgainAfterAPress) {
    Open("StartScene");
    const engine::UiRect& emblem = *engine_->FindObject("imgLogo")->Ui();
    float most = 1.0f;
    for (int frame = 0; frame < 120; ++frame) {
        engine_->RunFrames(1);
        most = std::max(most, emblem.DrawScale());
    }
    EXPECT_GT(most, 1.01f);
    EXPECT_LT(most, 1.05f);
    engine_->RunFrames(240);
    EXPECT_EQ(emblem.DrawScale(), 1.0f);
    engine_->PushPointer(engine::PointerAction::Down, engine::Vec2{10.0f, 10.0f});
    engine_->PushPointer(engine::PointerAction::Up, engine::Vec2{10.0f, 10.0f});
    engine_->RunFrames(60);
    EXPECT_GT(emblem.DrawScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SceneChangeTest,
    ::testing::Values(
        SceneChangeCase{
            "TitlePlay", "StartScene",
            [](ScreensTest& t) { static_cast<SceneChangeTest&>(t).ButtonNamed("btnPlay").Click(); },
            12, "LevelScene"},
        SceneChangeCase{"PackEntry", "LevelScene",
                        [](ScreensTest& t) {
                            static_cast<SceneChangeTest&>(t).ButtonNamed("btnPack0").Click();
                        },
                        12, "GameScene"},
        SceneChangeCase{
            "HudRestart", "GameScene",
            [](ScreensTest& t) { static_cast<SceneChangeTest&>(t).Face().btnReset->Click(); }, 6,
            "GameScene"},
        SceneChangeCase{
            "HudBack", "GameScene",
            [](ScreensTest& t) { static_cast<SceneChangeTest&>(t).Face().btnBack->Click(); }, 12,
            "LevelScene"},
        SceneChangeCase{"SettingsResetGame", "GameScene",
                        [](ScreensTest& t) {
                            auto& s = static_cast<SceneChangeTest&>(t);
                            s.ShowLayer(s.Face().canvasSetting);
                            s.ButtonNamed("btnResetGame").Click();
                        },
                        6, "GameScene"},
        SceneChangeCase{"SettingsHome", "GameScene",
                        [](ScreensTest& t) {
                            auto& s = static_cast<SceneChangeTest&>(t);
                            s.ShowLayer(s.Face().canvasSetting);
                            s.Face().canvasSetting->FindInTree<Settings>()->btnHome->Click();
                        },
                        6, "LevelScene"},
        SceneChangeCase{"SuccessNextWithinThePack", "GameScene",
                        [](ScreensTest& t) {
                            auto& s = static_cast<SceneChangeTest&>(t);
                            s.ShowLayer(s.Face().successCanvas);
                            s.ButtonNamed("btnNext").Click();
                        },
                        12, "GameScene"},
        SceneChangeCase{"SuccessNextAfterThePacksLastLevel", "GameScene",
                        [](ScreensTest& t) {
                            auto& s = static_cast<SceneChangeTest&>(t);
                            s.ShowLayer(s.Face().successCanvas);
                            s.Store().SetInt(Common::GetPackCompletedStr(0), 1);
                            s.ButtonNamed("btnNext").Click();
                        },
                        12, "LevelScene"},
        SceneChangeCase{"SuccessHome", "GameScene",
                        [](ScreensTest& t) {
                            auto& s = static_cast<SceneChangeTest&>(t);
                            s.ShowLayer(s.Face().successCanvas);
                            s.Face().successCanvas->FindInTree<Success>()->btnHome->Click();
                        },
                        12, "LevelScene"}),
    [](const ::testing::TestParamInfo<SceneChangeCase>& info) { return info.param.name; });

// ---- HUD gate ---------------------------------------------------------------------------------

struct HudButtonCase {
    const char* name;
    engine::Button* GameFace::*button;
    bool gated;       // does nothing at all while the gate is closed
    bool closesGate;  // closes the gate at the tap
    int delayFrames;
};

class HudButtonTest : public ScreensTest, public ::testing::WithParamInterface<HudButtonCase> {};

TEST_P(HudButtonTest, GateDecidesWhetherItActs) {
    const HudButtonCase& c = GetParam();
    store_.SetInt(Common::KEY_TOTAL_COIN, 500);
    Open("GameScene");
    GameScene& scene = *GameScene::Inst.Get();
    GameFace& face = Face();

    // Closed gate.
    scene.HoldInput("test");
    int clicks = Clicks();
    (face.*c.button)->Click();
    EXPECT_EQ(Clicks(), clicks + (c.gated ? 0 : 1));
    EXPECT_EQ(face.Owner().PendingActionCount(), c.gated ? 0 : 1);
    if (!c.gated) {
        return;  // restart: the screen reloads
    }

    // Open gate.
    scene.ReleaseInput("test");
    clicks = Clicks();
    (face.*c.button)->Click();
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(scene.GetTouchAllowedState(), !c.closesGate);
    engine_->RunFrames(c.delayFrames - 1);
    EXPECT_EQ(face.Owner().PendingActionCount(), 1);
    const uint64_t faceSerial = face.Owner().Serial();
    engine_->RunFrames(2);
    // The action ran: back left the screen, the others are done with their delay.
    if (GameFace::Inst.Get() != nullptr && GameFace::Inst->Owner().Serial() == faceSerial) {
        EXPECT_EQ(GameFace::Inst->Owner().PendingActionCount(), 0);
    } else {
        EXPECT_EQ(engine_->CurrentScene(), "LevelScene");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hud, HudButtonTest,
    ::testing::Values(HudButtonCase{"Setting", &GameFace::btnSetting, true, true, 6},
                      HudButtonCase{"Hint", &GameFace::btnHint, true, true, 12},
                      HudButtonCase{"Delete", &GameFace::btnDelete, true, false, 12},
                      HudButtonCase{"Reset", &GameFace::btnReset, false, false, 6},
                      HudButtonCase{"Back", &GameFace::btnBack, true, false, 12},
                      HudButtonCase{"How", &GameFace::btnHow, true, true, 12}),
    [](const ::testing::TestParamInfo<HudButtonCase>& info) { return info.param.name; });

}  // namespace
}  // namespace slotwise
