// The three screens on the real engine, headless: every screen change and its delay, the HUD's
// gate rules, the pack list's labels, the dialogs' kinds, the single sound player, and that
// nothing of the interface leaves the screen on any portrait phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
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

class ScreensTest : public GameScreenTest {
  protected:
    void Open(const std::string& scene, int width = 720, int height = 1280, float dpi = 320.0f) {
        MakeEngine(HeadlessOptions(assets_.Root(), width, height, dpi, 5));
        engine_->RegisterScene("StartScene", BuildStartSceneLayout);
        engine_->RegisterScene("LevelScene", BuildLevelSceneLayout);
        engine_->RegisterScene("GameScene", BuildGameSceneLayout);
        AddScreensDumpSections(*engine_, GameFace::Inst);
        ASSERT_TRUE(engine_->Open("screens test"));
        if (withAds_) {
            StartTestAds(InstantAds());
        }
        engine_->LoadScene(scene);
        engine_->RunFrames(2);
        ASSERT_EQ(engine_->CurrentScene(), scene);
    }
    int Clicks() {
        const nlohmann::json plays = engine_->StateDump()["audio"]["plays"];
        return plays.contains("sounds/click.wav") ? plays["sounds/click.wav"].get<int>() : 0;
    }
    engine::Button& ButtonNamed(const std::string& name) {
        engine::Object* object = engine_->FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->Get<engine::Button>();
    }
    GameFace& Face() { return *GameFace::Inst.Get(); }
    // Shows a dialog layer and runs a frame, so that it starts and wires its buttons.
    void ShowLayer(engine::Object* layer) {
        layer->SetShown(true);
        engine_->RunFrames(1);
    }

    bool withAds_ = false;  // Open starts the test ad network
};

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

TEST_F(ScreensTest, BackStaysOpenOnALevelThatCouldNotBeBuilt) {
    store_.SetInt(Common::KEY_CURR_PACK, 0);
    store_.SetInt(Common::GetLevelKeyStr(0), 9);  // no such file
    Open("GameScene");
    ASSERT_FALSE(GameScene::Inst->LevelErrorText().empty());
    Face().btnHint->Click();
    EXPECT_EQ(Face().Owner().PendingActionCount(), 0);
    Face().btnBack->Click();
    engine_->RunFrames(14);
    EXPECT_EQ(engine_->CurrentScene(), "LevelScene");
}

// ---- Dialogs ----------------------------------------------------------------------------------

TEST_F(ScreensTest, TwoButtonDialogOkPerKind) {
    store_.SetInt(Common::KEY_TOTAL_COIN, 300);
    Open("GameScene");
    GameScene& scene = *GameScene::Inst.Get();
    GameFace& face = Face();
    Alert2& alert = *face.alertCanvas2->FindInTree<Alert2>();
    struct Case {
        Common::AlertKind kind;
        bool gateAfter;
        int32_t coinsAfter;
    };
    // Hint spends 150 and the hint gives input back; a coins offer leaves the gate to the
    // reward flow; how to play gives input back; a kind out of range only hides the dialog.
    const Case cases[] = {{Common::AlertKind::Hint, true, 150},
                          {Common::AlertKind::MoreCoin, false, 150},
                          {Common::AlertKind::HowToPlay, true, 150},
                          {static_cast<Common::AlertKind>(7), false, 150}};
    for (const Case& c : cases) {
        // The dialog holds the gate, and nothing else does (the cases before leave a hold).
        for (const std::string& holder : std::vector<std::string>(scene.Gate().Holders())) {
            scene.ReleaseInput(holder);
        }
        scene.HoldInput(gate_holds::TWO_BUTTON_DIALOG);
        face.OpenAlert2(c.kind, "T", "C");
        engine_->RunFrames(1);
        alert.btnOk->Click();
        engine_->RunFrames(11);
        EXPECT_TRUE(face.alertCanvas2->IsShown());
        engine_->RunFrames(2);
        EXPECT_FALSE(face.alertCanvas2->IsShown());
        EXPECT_EQ(scene.GetTouchAllowedState(), c.gateAfter) << static_cast<int>(c.kind);
        EXPECT_EQ(store_.GetInt(Common::KEY_TOTAL_COIN), c.coinsAfter) << static_cast<int>(c.kind);
    }
}

// A level is entered without building a dialog; the first to open is built then, alone, and the
// dump of one never built reads as one built and never opened. A screen left idle builds the
// rest ahead, hidden.
TEST_F(ScreensTest, DialogsAreBuiltWhenTheyFirstOpen) {
    Open("GameScene");
    DialogLayer* layers[] = {&Face().alertCanvas, &Face().alertCanvas2, &Face().successCanvas,
                             &Face().canvasSetting};
    for (DialogLayer* layer : layers) {
        EXPECT_EQ(layer->Built(), nullptr);
    }
    EXPECT_EQ(engine_->FindObject("btnMoreCoin"), nullptr);
    const nlohmann::json before = engine_->StateDump()["dialogs"];
    Face().OpenAlertPanel("HELLO");
    EXPECT_NE(Face().alertCanvas.Built(), nullptr);
    EXPECT_TRUE(Face().alertCanvas->IsShown());
    EXPECT_EQ(Face().alertCanvas2.Built(), nullptr);
    Face().alertCanvas->SetShown(false);
    engine_->RunFrames(300);
    for (DialogLayer* layer : layers) {
        ASSERT_NE(layer->Built(), nullptr);
        EXPECT_FALSE(layer->Built()->IsShown());
    }
    nlohmann::json built = engine_->StateDump()["dialogs"];
    built["alertCanvas"]["content"] = "";
    EXPECT_EQ(built, before);
}

TEST_F(ScreensTest, OpenAlertPanelReplacesTheMessage) {
    Open("GameScene");
    Face().OpenAlertPanel("FIRST");
    Face().OpenAlertPanel("SECOND");
    const nlohmann::json dump = engine_->StateDump();
    EXPECT_EQ(dump["dialogs"]["alertCanvas"]["content"], "SECOND");
    EXPECT_EQ(dump["dialogs"]["alertCanvas"]["shown"], true);
}

TEST_F(ScreensTest, SettingsCloseTwiceWithinItsDelayRunsOnce) {
    Open("GameScene");
    GameScene& scene = *GameScene::Inst.Get();
    Face().btnSetting->Click();
    engine_->RunFrames(8);
    ASSERT_TRUE(Face().canvasSetting->IsShown());
    Settings& settings = *Face().canvasSetting->FindInTree<Settings>();
    settings.btnClose->Click();
    engine_->RunFrames(2);
    settings.btnClose->Click();
    EXPECT_EQ(Face().canvasSetting->PendingActionCount(), 2);
    engine_->RunFrames(5);
    // The first action hid the panel, which dropped the second.
    EXPECT_FALSE(Face().canvasSetting->IsShown());
    EXPECT_EQ(Face().canvasSetting->PendingActionCount(), 0);
    EXPECT_TRUE(scene.GetTouchAllowedState());
}

// The settings panel's switches are stored as they flip, 0.1 s after the tap, and ask nothing of
// the sounds: every sound is still asked for and counted, heard at no volume while sound is off;
// vibration is offered only where the phone has it and pulses on a placement while it is on.
TEST_F(ScreensTest, SettingsSwitchesAreStoredAndObeyed) {
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "a phone's browser" : "no vibration");
        store_.SetInt(Common::KEY_SOUND_OFF, 0);
        store_.SetInt(Common::KEY_VIBRATION_OFF, 0);
        Open("StartScene");
        engine_->GetDevice().SetCanVibrate(phone);
        engine_->LoadScene("GameScene");
        engine_->RunFrames(2);
        Face().btnSetting->Click();
        engine_->RunFrames(8);
        Settings& settings = *Face().canvasSetting->FindInTree<Settings>();
        ASSERT_NE(settings.sound.button, nullptr);
        EXPECT_EQ(settings.vibration.button != nullptr, phone);
        EXPECT_EQ(engine_->FindObject("btnVibration") != nullptr, phone);

        const int clicks = Clicks();
        settings.sound.button->Click();
        EXPECT_EQ(Clicks(), clicks + 1);
        engine_->RunFrames(5);
        EXPECT_EQ(store_.GetInt(Common::KEY_SOUND_OFF), 0);  // not yet: 0.1 s
        engine_->RunFrames(2);
        EXPECT_EQ(store_.GetInt(Common::KEY_SOUND_OFF), 1);
        EXPECT_EQ(engine_->StateDump()["switches"]["sound"], false);
        Common::ClickSound();
        EXPECT_EQ(Clicks(), clicks + 2);
        EXPECT_EQ(AudioPlay::Inst->myAudio->Volume(), 0.0f);
        settings.sound.button->Click();
        engine_->RunFrames(7);
        EXPECT_EQ(store_.GetInt(Common::KEY_SOUND_OFF), 0);
        Common::ClickSound();
        EXPECT_EQ(AudioPlay::Inst->myAudio->Volume(), 1.0f);

        Common::Pulse(18);
        EXPECT_EQ(engine_->GetDevice().Vibrations().size(), phone ? 1u : 0u);
        if (phone) {
            settings.vibration.button->Click();
            engine_->RunFrames(7);
            EXPECT_EQ(store_.GetInt(Common::KEY_VIBRATION_OFF), 1);
            Common::Pulse(18);
            EXPECT_EQ(engine_->GetDevice().Vibrations().size(), 1u);
        }
        TearDown();
    }
}

// ---- Pack list ----------------------------------------------------------------------------------

TEST_F(ScreensTest, PackEntriesReadStoredProgress) {
    struct Case {
        int pack;
        int level;      // -1: no key
        int completed;  // -1: no key
        const char* text;
    };
    const Case cases[] = {
        {0, -1, -1, "0/250"}, {1, 37, -1, "37/250"},  {2, 250, 1, "COMPLETED"},
        {3, 12, 0, "12/250"}, {4, 3, 5, "COMPLETED"}, {5, 249, -1, "249/250"},
        {6, 0, 0, "0/250"},
    };
    for (const Case& c : cases) {
        if (c.level >= 0) {
            store_.SetInt(Common::GetLevelKeyStr(c.pack), c.level);
        }
        if (c.completed >= 0) {
            store_.SetInt(Common::GetPackCompletedStr(c.pack), c.completed);
        }
    }
    Open("LevelScene");
    const nlohmann::json packs = engine_->StateDump()["packs"];
    ASSERT_EQ(packs.size(), 7u);
    for (const Case& c : cases) {
        EXPECT_EQ(packs[c.pack]["text"], c.text) << "pack " << c.pack;
        EXPECT_EQ(packs[c.pack]["color"], nlohmann::json({255, 255, 255, 255}));
        EXPECT_EQ(packs[c.pack]["name"], "PACK " + std::to_string(c.pack + 1));
    }

    // A completed pack clicks and stays put, even with a hand-edited level below the end.
    const int clicks = Clicks();
    ButtonNamed("btnPack4").Click();
    engine_->RunFrames(20);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(engine_->CurrentScene(), "LevelScene");
    EXPECT_FALSE(store_.HasKey(Common::KEY_CURR_PACK));
}

TEST_F(ScreensTest, SecondPackTappedWithinTheDelayIsTheOneThatOpens) {
    store_.SetInt(Common::GetLevelKeyStr(1), 1);
    Open("LevelScene");
    ButtonNamed("btnPack0").Click();
    engine_->RunFrames(3);
    ButtonNamed("btnPack1").Click();
    const nlohmann::json packs = engine_->StateDump()["packs"];
    EXPECT_EQ(packs[0]["color"], nlohmann::json({0, 0, 0, 255}));
    EXPECT_EQ(packs[1]["color"], nlohmann::json({0, 0, 0, 255}));
    engine_->RunFrames(14);
    EXPECT_EQ(engine_->CurrentScene(), "GameScene");
    EXPECT_EQ(store_.GetInt(Common::KEY_CURR_PACK), 1);
    EXPECT_EQ(Face().txtPackInfo->Text(), "Pack 2.Level 2");
}

// ---- Controllers across screen loads ----------------------------------------------------------

TEST_F(ScreensTest, OneSoundPlayerAcrossEveryScreen) {
    Open("StartScene");
    ASSERT_NE(AudioPlay::Inst.Get(), nullptr);
    const uint64_t player = AudioPlay::Inst->Owner().Serial();
    uint64_t lastFace = 0;
    for (const char* scene :
         {"LevelScene", "GameScene", "LevelScene", "GameScene", "GameScene", "StartScene"}) {
        engine_->LoadScene(scene);
        engine_->RunFrames(2);
        int players = 0;
        for (engine::Object* object : engine_->AllObjects()) {
            players += object->Get<AudioPlay>() != nullptr ? 1 : 0;
        }
        EXPECT_EQ(players, 1) << scene;
        EXPECT_EQ(AudioPlay::Inst->Owner().Serial(), player) << scene;
        if (std::string(scene) == "GameScene") {
            ASSERT_NE(GameFace::Inst.Get(), nullptr);
            EXPECT_GT(GameFace::Inst->Owner().Serial(), lastFace);
            lastFace = GameFace::Inst->Owner().Serial();
        } else {
            EXPECT_EQ(GameFace::Inst.Get(), nullptr) << scene;
            EXPECT_EQ(GameScene::Inst.Get(), nullptr) << scene;
        }
    }
}

TEST_F(ScreensTest, TxtFloatUpLiftsTheFirstLabelOfEachChild) {
    Open("StartScene");
    engine::Object& root = engine_->CreateObject("floater");
    root.Add<engine::Sprite>(engine_->MakeSolidTexture("t", 4, 4, Rgba{}), 20);
    engine::Object& a = engine_->CreateObject("a", &root);
    auto& first = a.Add<engine::WorldLabel>();
    engine::Object& deep = engine_->CreateObject("deep", &engine_->CreateObject("b", &root));
    auto& nested = deep.Add<engine::WorldLabel>();
    root.Add<TxtFloatUp>();
    engine_->RunFrames(1);
    EXPECT_EQ(first.SortOrder(), 21);
    EXPECT_EQ(nested.SortOrder(), 21);
    engine::Object& late = engine_->CreateObject("late", &root);
    auto& lateLabel = late.Add<engine::WorldLabel>();
    lateLabel.SetSortOrder(3);
    engine_->RunFrames(1);
    EXPECT_EQ(lateLabel.SortOrder(), 3);
}

// ---- Fit on every portrait phone ----------------------------------------------------------------

// Dialogs, buttons, pack cards and bars are drawn as nine-slice images on every screen, so their
// corners keep their radius at every size; pills' corners take their whole height.
// A screen at rest draws nothing: layout code that runs every frame must not mark it changed
// when it sets what is already there.
TEST_F(ScreensTest, EveryScreenAtRestDrawsNoFrame) {
    Open("StartScene");
    for (const char* scene : {"StartScene", "LevelScene", "GameScene"}) {
        SCOPED_TRACE(scene);
        engine_->LoadScene(scene);
        engine_->RunFrames(300);  // screen change, ads loading, banner
        const uint64_t drawn = engine_->Stats().renderedFrames;
        engine_->RunFrames(60);
        EXPECT_EQ(engine_->Stats().renderedFrames, drawn);
    }
}

TEST_F(ScreensTest, DialogsButtonsCardsAndBarsKeepTheirCorners) {
    const std::string sliced[] = {"dialog_message.png", "dialog_choice.png", "dialog_settings.png",
                                  "dialog_success.png", "card.png",          "button.png",
                                  "button_big.png",     "button_wide.png",   "bar.png"};
    Open("StartScene");
    size_t seen = 0;
    for (const char* scene : {"StartScene", "LevelScene", "GameScene"}) {
        SCOPED_TRACE(scene);
        engine_->LoadScene(scene);
        engine_->RunFrames(2);
        for (engine::Object* object : engine_->AllObjects()) {
            const engine::Image* image = object->Get<engine::Image>();
            if (image == nullptr || !image->Texture()) {
                continue;
            }
            const std::string name = image->Texture()->Name();
            const bool want =
                std::any_of(std::begin(sliced), std::end(sliced),
                            [&](const std::string& art) { return name == "images/" + art; });
            if (!want) {
                continue;
            }
            ++seen;
            SCOPED_TRACE(object->Name() + " " + name);
            const engine::Insets in = image->Slices();
            EXPECT_TRUE(in.Any());
            EXPECT_LT(in.left + in.right, image->Texture()->Width());
            EXPECT_LT(in.top + in.bottom, image->Texture()->Height());
            if (name.find("button") != std::string::npos && object->Ui() != nullptr &&
                object->Get<engine::Button>() != nullptr) {
                // A pill: its corners, at their scale, are as high as the button.
                EXPECT_NEAR(
                    static_cast<float>(image->Texture()->Height()) / image->TexturePixelsPerUnit(),
                    object->Ui()->Size().y, 0.01f);
            }
        }
    }
    EXPECT_GT(seen, 20u);
}

struct PhoneCase {
    const char* name;
    int width;
    int height;
    float dpi;
};

class FitChecks : public ScreensTest {
  protected:
    // Every shown interface element that draws or takes presses lies inside the screen, clear of
    // its edges; full-screen backdrops and the sequence panel's scrolling content are left out.
    void ExpectInside(const std::string& where) {
        const float w = static_cast<float>(engine_->ScreenWidth());
        const float h = static_cast<float>(engine_->ScreenHeight());
        const float margin = 2.0f;
        engine::Object* content = engine_->FindObject("scrContent");
        for (engine::Object* object : engine_->AllObjects()) {
            if (!object->IsShownInTree() || object->Ui() == nullptr ||
                object->Get<engine::Layer>() != nullptr) {
                continue;
            }
            bool inPanel = false;  // or in the test network's banner, which is the network's
            for (engine::Object* o = object; o != nullptr; o = o->Parent()) {
                inPanel = inPanel || o == content || o->Name() == "adBannerLayer";
            }
            const bool draws = object->Get<engine::Image>() || object->Get<engine::Label>() ||
                               object->Get<engine::Button>();
            const engine::Rect r = object->Ui()->ScreenRect();
            const bool fullScreen = r.width >= w - 0.5f && r.height >= h - 0.5f;
            if (inPanel || !draws || fullScreen) {
                continue;
            }
            EXPECT_GE(r.x, margin) << where << ": " << object->Name();
            EXPECT_GE(r.y, margin) << where << ": " << object->Name();
            EXPECT_LE(r.x + r.width, w - margin) << where << ": " << object->Name();
            EXPECT_LE(r.y + r.height, h - margin) << where << ": " << object->Name();
        }
    }
    // Every shown label's text, as drawn, fits its box: no more lines than the box holds (a text
    // that wraps where it should not gains a whole line) and a one-line text clear of both ends.
    // The sequence panel's answers and length captions count too.
    void ExpectTextFits(const std::string& where) {
        engine_->RunFrames(1);  // drawn with the texts just set
        const float scale = engine_->UiScale();
        int measured = 0;
        for (engine::Object* object : engine_->AllObjects()) {
            const engine::Label* label = object->Get<engine::Label>();
            if (label == nullptr || label->Text().empty() || !object->IsShownInTree() ||
                object->Ui() == nullptr) {
                continue;
            }
            const engine::Vec2 text = label->DrawnTextPixels();
            const engine::Vec2 box = object->Ui()->Size();
            const float line = label->Size() * scale;
            measured += text.y > 0.0f ? 1 : 0;
            const std::string what =
                where + ": \"" + label->Text() + "\" in " + object->Name() + ", text " +
                std::to_string(text.x) + " x " + std::to_string(text.y) + " px, box " +
                std::to_string(box.x * scale) + " x " + std::to_string(box.y * scale) + " px";
            EXPECT_LE(text.y, box.y * scale + 0.25f * line) << what;
            if (text.y < 1.5f * line) {
                EXPECT_LE(text.x, box.x * scale - 2.0f) << what;
            }
        }
        EXPECT_GT(measured, 0) << where << ": no label was drawn";
    }
    // No two shown buttons overlap.
    void ExpectButtonsApart(const std::string& where) {
        std::vector<engine::Object*> buttons;
        engine::Object* content = engine_->FindObject("scrContent");
        for (engine::Object* object : engine_->AllObjects()) {
            if (object->IsShownInTree() && object->Get<engine::Button>() != nullptr &&
                object->Parent() != nullptr && object->Parent()->Parent() != content) {
                buttons.push_back(object);
            }
        }
        for (size_t i = 0; i < buttons.size(); ++i) {
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const engine::Rect a = buttons[i]->Ui()->ScreenRect();
                const engine::Rect b = buttons[j]->Ui()->ScreenRect();
                const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                                   a.y + a.height <= b.y || b.y + b.height <= a.y;
                EXPECT_TRUE(apart)
                    << where << ": " << buttons[i]->Name() << " and " << buttons[j]->Name();
            }
        }
    }
};

class FitTest : public FitChecks, public ::testing::WithParamInterface<PhoneCase> {};

TEST_P(FitTest, EveryScreenAndDialogStaysOnScreen) {
    const PhoneCase& c = GetParam();
    store_.SetInt(Common::KEY_CURR_PACK, 0);
    store_.SetInt(Common::GetLevelKeyStr(0), 3);       // the 10 x 8 board
    store_.SetInt(Common::GetPackCompletedStr(6), 1);  // the widest progress text
    store_.SetInt(Common::GetLevelKeyStr(5), 248);
    Open("StartScene", c.width, c.height, c.dpi);
    ExpectInside("title");
    ExpectButtonsApart("title");
    ExpectTextFits("title");
    engine_->LoadScene("LevelScene");
    engine_->RunFrames(2);
    ExpectInside("pack list");
    ExpectButtonsApart("pack list");
    ExpectTextFits("pack list");
    engine_->LoadScene("GameScene");
    engine_->RunFrames(2);
    ExpectInside("game screen");
    ExpectButtonsApart("game screen");
    // The widest labels the top bar shows: the last level of the last pack, a big board's count.
    Face().SetTxtPackInfo("Pack 7.Level 250");
    Face().SetTxtFitCount("88/88");
    ExpectTextFits("game screen");

    // The lower bar's buttons keep clear of the board's frame and of the banner.
    GameScene& scene = *GameScene::Inst.Get();
    const float margin = 0.3f * scene.cellSize;
    const engine::Rect frame{scene.boardRect.x - margin, scene.boardRect.y - margin,
                             scene.boardRect.width + 2.0f * margin,
                             scene.boardRect.height + 2.0f * margin};
    for (engine::Button* button :
         {Face().btnHint, Face().btnDelete, Face().btnReset, Face().btnHow}) {
        const engine::Rect r = button->Owner().Ui()->ScreenRect();
        const bool apart = r.x + r.width <= frame.x || frame.x + frame.width <= r.x ||
                           r.y + r.height <= frame.y || frame.y + frame.height <= r.y;
        EXPECT_TRUE(apart) << button->Owner().Name() << " over the board";
        if (scene.BannerAllowed()) {
            EXPECT_GE(r.y, BannerHeightPixels(static_cast<float>(c.height), c.dpi))
                << button->Owner().Name() << " under the banner";
        }
    }

    for (engine::Object* layer : {Face().alertCanvas.Get(), Face().alertCanvas2.Get(),
                                  Face().successCanvas.Get(), Face().canvasSetting.Get()}) {
        layer->SetShown(true);
        engine_->RunFrames(1);
        ExpectInside(layer->Name());
        ExpectButtonsApart(layer->Name());
        layer->SetShown(false);
    }

    // Every text each dialog shows, the longest of its kind among them.
    struct DialogText {
        engine::Object* layer;
        std::function<void()> fill;
    };
    Alert2& alert2 = *Face().alertCanvas2->FindInTree<Alert2>();
    // The two-button dialog is as tall as its text: no empty band between its title, its text
    // and its buttons.
    auto choice = [this, &alert2](std::string title, std::string content) {
        return [this, &alert2, title, content] {
            Face().OpenAlert2(Common::AlertKind::Hint, title, content);
            engine_->RunFrames(1);
            const float unit = engine_->UiScale() * FitScale(*engine_);
            const engine::Rect heading = alert2.txtTitle->Owner().Ui()->ScreenRect();
            const engine::Rect box = alert2.txtContent->Owner().Ui()->ScreenRect();
            const float text = alert2.txtContent->DrawnTextPixels().y * FitScale(*engine_);
            const engine::Rect buttons = alert2.btnOk->Owner().Ui()->ScreenRect();
            const float above = heading.y - (box.y + (box.height + text) * 0.5f);
            const float below = box.y + (box.height - text) * 0.5f - (buttons.y + buttons.height);
            EXPECT_GE(above, 16.0f * unit) << content;
            EXPECT_LE(above, 80.0f * unit) << content;
            EXPECT_GE(below, 16.0f * unit) << content;
            EXPECT_LE(below, 80.0f * unit) << content;
        };
    };
    const DialogText dialogs[] = {
        {Face().alertCanvas, [this] { Face().OpenAlertPanel(MSG_SELECT_CELLS_FIRST); }},
        {Face().alertCanvas, [this] { Face().OpenAlertPanel(MSG_SEQUENCE_DOES_NOT_FIT); }},
        {Face().alertCanvas2, choice(GameFace::HintTitle(), GameFace::HintContent())},
        {Face().alertCanvas2, choice(GameFace::OutOfCoinsTitle(), GameFace::OutOfCoinsContent())},
        {Face().alertCanvas2, choice(GameFace::MoreCoinTitle(), GameFace::MoreCoinContent())},
        {Face().alertCanvas2, choice(GameFace::HowToPlayTitle(), GameFace::HowToPlayContent())},
        {Face().successCanvas,
         [this] {
             Face().ShowLevelComplete("YOU'VE COMPLETED THE LEVEL 250 OF PACK 7.",
                                      Common::COIN_BONUS);
             engine_->RunFrames(1);
             // What the level paid sits in a chip as wide as its coin and text, with no empty
             // room after the text.
             const Success& success = *Face().successCanvas->FindInTree<Success>();
             const engine::Rect chip = success.paid->Ui()->ScreenRect();
             const engine::Rect text = success.txtCoins->Owner().Ui()->ScreenRect();
             const float drawn = success.txtCoins->DrawnTextPixels().x * FitScale(*engine_);
             const float unit = engine_->UiScale() * FitScale(*engine_);
             EXPECT_LE(chip.x + chip.width - (text.x + drawn), 24.0f * unit);
             EXPECT_GE(chip.x + chip.width - (text.x + drawn), 8.0f * unit);
         }},
        {Face().canvasSetting,
         [this] { Face().canvasSetting->FindInTree<Settings>()->SetTotalCoinTxt("9999999"); }},
    };
    for (const DialogText& dialog : dialogs) {
        dialog.fill();
        dialog.layer->SetShown(true);
        ExpectTextFits(dialog.layer->Name());
        dialog.layer->SetShown(false);
    }
}

TEST_P(FitTest, DialogsShareOneWidthAndLineUpTheirParts) {
    const PhoneCase& c = GetParam();
    store_.SetInt(Common::KEY_CURR_PACK, 0);
    Open("GameScene", c.width, c.height, c.dpi);
    const float unit = engine_->UiScale() * FitScale(*engine_);
    const engine::Rect answers = engine_->FindObject("scrView")->Ui()->ScreenRect();
    const engine::Rect bar = engine_->FindObject("hudTop")->Ui()->ScreenRect();
    float width = 0.0f;
    for (engine::Object* layer : {Face().alertCanvas.Get(), Face().alertCanvas2.Get(),
                                  Face().successCanvas.Get(), Face().canvasSetting.Get()}) {
        layer->SetShown(true);
        engine_->RunFrames(1);
        const engine::Rect box = engine_->FindObject(layer->Name() + "Panel")->Ui()->ScreenRect();
        width = width > 0.0f ? width : box.width;
        EXPECT_NEAR(box.width, width, 0.5f) << layer->Name();
        // Clear of the answer panel's lower edge, or clearly over it: never along it.
        const float top = box.y + box.height;
        EXPECT_TRUE(top <= answers.y - 10.0f * unit || top >= answers.y + 40.0f * unit)
            << layer->Name() << " top " << top << ", panel's lower edge " << answers.y;
        // Every dialog leaves the top bar's level and coins in sight; the message over the
        // answer panel also leaves the board's first row in sight below it.
        EXPECT_LE(top, bar.y + 0.5f) << layer->Name() << ", top bar's foot " << bar.y;
        if (layer == Face().alertCanvas.Get()) {
            const GameScene& scene = *GameScene::Inst.Get();
            const float cellsTop = scene.boardRect.y + scene.boardRect.height -
                                   0.5f * (1.0f - Common::CELL_R) * scene.cellSize;
            EXPECT_GE(box.y, cellsTop - 0.5f) << "the first row's top " << cellsTop;
        }
        layer->SetShown(false);
    }

    // The settings panel: its close button level with the title, and the coin with the balance
    // centred in their row whatever the balance's width.
    Settings& settings = *Face().canvasSetting->FindInTree<Settings>();
    Face().canvasSetting->SetShown(true);
    const engine::Rect close = settings.btnClose->Owner().Ui()->ScreenRect();
    const engine::Rect title = engine_->FindObject("txtSettingTitle")->Ui()->ScreenRect();
    EXPECT_NEAR(close.y + close.height * 0.5f, title.y + title.height * 0.5f, 1.0f);
    for (const char* balance : {"0", "150", "9999999"}) {
        settings.SetTotalCoinTxt(balance);
        engine_->RunFrames(2);
        const engine::Rect row = engine_->FindObject("coinRow")->Ui()->ScreenRect();
        const engine::Rect coin = engine_->FindObject("imgCoin")->Ui()->ScreenRect();
        const engine::Rect text = settings.txtTotalCoin->Owner().Ui()->ScreenRect();
        const float right =
            text.x + settings.txtTotalCoin->DrawnTextPixels().x * FitScale(*engine_);
        EXPECT_NEAR((coin.x + right) * 0.5f, row.x + row.width * 0.5f, 2.0f * unit) << balance;
    }
    ExpectTextFits("settings");
}

TEST_P(FitTest, PackListSitsInTheMiddleClearOfTheBanner) {
    const PhoneCase& c = GetParam();
    store_.SetInt(Common::GetPackCompletedStr(0), 1);
    Open("LevelScene", c.width, c.height, c.dpi);
    const float h = static_cast<float>(c.height);
    const float unit = engine_->UiScale() * FitScale(*engine_);
    const engine::Rect heading = engine_->FindObject("txtHeader")->Ui()->ScreenRect();
    const engine::Rect last = engine_->FindObject("btnPack6")->Ui()->ScreenRect();
    const float above = h - (heading.y + heading.height);
    const float below = last.y - BannerHeightPixels(h, c.dpi);
    const bool tall = h / unit > engine::UI_REFERENCE_HEIGHT + 1.0f;
    if (tall) {
        // As much room above the heading as below the last card, or, where a banner would then
        // cover that card, just clear of the banner.
        EXPECT_TRUE(std::fabs(above - last.y) < 2.0f || std::fabs(below - 24.0f * unit) < 2.0f)
            << "above " << above << ", below " << last.y << ", over the banner " << below;
        EXPECT_GE(below, 24.0f * unit - 1.0f);
    } else {
        EXPECT_NEAR(above, 65.0f * unit, 1.0f);  // the reference layout
        EXPECT_GT(below, 0.0f);
    }
    // The cards use the screen's width, a tablet's too, not a phone's column in its middle.
    EXPECT_GE(last.width, 0.85f * static_cast<float>(c.width));
    // A pack's progress, COMPLETED too, keeps clear of its name.
    for (int p = 0; p < 7; ++p) {
        const std::string card = "btnPack" + std::to_string(p);
        engine::Object* object = engine_->FindObject(card);
        engine::Object* name = nullptr;
        engine::Object* level = nullptr;
        for (engine::Object* child : object->Children()) {
            name = child->Name() == "txtPack" ? child : name;
            level = child->Name() == "txtLevel" ? child : level;
        }
        ASSERT_TRUE(name != nullptr && level != nullptr) << card;
        const engine::Rect a = name->Ui()->ScreenRect();
        const engine::Rect b = level->Ui()->ScreenRect();
        EXPECT_LE(a.x + a.width + 10.0f * unit, b.x) << card;
    }
    ExpectTextFits("pack list");
}

// The HUD's buttons and the settings panel's close button take presses a finger wide (48 units
// of 1/160 inch) on the phones whose layout leaves the room, by what the state dump lists; no
// button's target reaches into another's.
TEST_P(FitTest, ButtonsTakeFingerWidePresses) {
    const PhoneCase& c = GetParam();
    store_.SetInt(Common::KEY_CURR_PACK, 0);
    Open("GameScene", c.width, c.height, c.dpi);
    const float dp = c.dpi / 160.0f;
    const bool roomy = std::string(c.name) != "Small";  // a top bar of 58 pixels at 240 dpi
    for (const bool settings : {false, true}) {
        Face().canvasSetting->SetShown(settings);
        engine_->RunFrames(1);
        const nlohmann::json buttons = engine_->StateDump()["buttons"];
        std::vector<std::pair<std::string, engine::Rect>> targets;  // by layer
        for (const nlohmann::json& b : buttons) {
            const std::string name = b["name"];
            if (name.rfind("seq", 0) == 0) {
                continue;  // the answers' size is the panel's own
            }
            const nlohmann::json& t = b["touch"];
            const engine::Rect touch{t["x"], t["y"], t["width"], t["height"]};
            EXPECT_LE(touch.x, b["x"].get<float>()) << name;
            EXPECT_GE(touch.width, b["width"].get<float>()) << name;
            const bool listed = name == "btnBack" || name == "btnSetting" || name == "btnHint" ||
                                name == "btnDelete" || name == "btnReset" || name == "btnHow" ||
                                (settings && name == "btnClose");
            if (listed && roomy) {
                EXPECT_GE(std::min(touch.width, touch.height), 48.0f * dp - 0.5f) << name;
            }
            for (const auto& [layer, other] : targets) {
                if (layer != b["layer"]) {
                    continue;  // a dialog covers the screen's buttons
                }
                const bool apart =
                    touch.x + touch.width <= other.x || other.x + other.width <= touch.x ||
                    touch.y + touch.height <= other.y || other.y + other.height <= touch.y;
                EXPECT_TRUE(apart) << name << " reaches into another button";
            }
            targets.emplace_back(b["layer"], touch);
        }
    }
}

// White captions on the orange action buttons read at 4.5 to 1 against the lightest pixel of
// the button's face behind them, as drawn: the caption is hidden for a frame and the face read
// back over the caption's drawn band.
TEST_P(FitTest, OrangeButtonsKeepTheirCaptionsLegible) {
    const PhoneCase& c = GetParam();
    store_.SetInt(Common::KEY_CURR_PACK, 0);
    Open("StartScene", c.width, c.height, c.dpi);
    auto check = [this](const std::string& name) {
        SCOPED_TRACE(name);
        engine::Object* button = engine_->FindObject(name);
        ASSERT_NE(button, nullptr);
        engine::Label* label = nullptr;
        for (engine::Object* child : button->Children()) {
            label = label == nullptr ? child->Get<engine::Label>() : label;
        }
        ASSERT_NE(label, nullptr);
        engine_->RunFrames(30);  // a dialog at rest after it opens
        EXPECT_EQ(label->Color(), ui_colors::TEXT);
        const engine::Rect box = label->Owner().Ui()->ScreenRect();
        const engine::Vec2 drawn = label->DrawnTextPixels() * FitScale(*engine_);
        const float left = label->Align() == engine::TextAlign::Left
                               ? box.x
                               : box.x + (box.width - drawn.x) * 0.5f;
        const float h = static_cast<float>(engine_->ScreenHeight());
        const float midY = h - (box.y + box.height * 0.5f);
        label->Owner().SetShown(false);
        engine_->RunFrames(1);
        const std::vector<Rgba> pixels = engine_->ReadScreen();
        label->Owner().SetShown(true);
        const int w = engine_->ScreenWidth();
        float worst = 100.0f;
        for (int y = static_cast<int>(midY - drawn.y * 0.35f); y <= midY + drawn.y * 0.35f; ++y) {
            for (int x = static_cast<int>(left); x < left + drawn.x; ++x) {
                worst = std::min(
                    worst, ContrastRatio(ui_colors::TEXT, pixels[static_cast<size_t>(y * w + x)]));
            }
        }
        EXPECT_GE(worst, 4.5f);
    };
    check("btnPlay");
    engine_->LoadScene("GameScene");
    engine_->RunFrames(2);
    check("btnHint");
    Face().successCanvas->SetShown(true);
    check("btnNext");
    Face().successCanvas->SetShown(false);
    Face().OpenAlert2(Common::AlertKind::Hint, GameFace::HintTitle(), GameFace::HintContent());
    check("btnOk");
    Face().alertCanvas2->SetShown(false);
    Face().canvasSetting->SetShown(true);
    check("btnMoreCoin");
}

INSTANTIATE_TEST_SUITE_P(
    Phones, FitTest,
    ::testing::Values(PhoneCase{"Hd", 720, 1280, 320.0f}, PhoneCase{"Tall", 1080, 2400, 420.0f},
                      PhoneCase{"Tablet", 1536, 2048, 320.0f}, PhoneCase{"Small", 480, 800, 240.0f},
                      PhoneCase{"LowDensity", 720, 1280, 160.0f},
                      PhoneCase{"DesktopWindow", 540, 960, 96.0f}),
    [](const ::testing::TestParamInfo<PhoneCase>& info) { return info.param.name; });

// ---- The lower bar on every board size ---------------------------------------------------------

struct BarCase {
    const char* name;
    int width;
    int height;
    float dpi;
    int rows;
    int cols;
    bool column;  // the board leaves too little room below, the bar goes beside it
    // A banner an earlier visit left up, whatever this board's banner rule says.
    bool bannerLeftUp = false;
    // Neither below nor beside the board: the bar takes a band under the top bar.
    bool top = false;
};

class BottomBarTest : public FitChecks, public ::testing::WithParamInterface<BarCase> {};

// A board of rows x cols open cells.
std::string OpenBoard(int rows, int cols) {
    std::string text = std::to_string(rows) + "," + std::to_string(cols) + "\n";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            text += std::to_string((r + c) % 10) + "_0" + (c + 1 < cols ? "," : "\n");
        }
    }
    return text;
}

TEST_P(BottomBarTest, KeepsItsCaptionsAndClearOfBoardAndBanner) {
    const BarCase& c = GetParam();
    assets_.WriteLevel(0, OpenBoard(c.rows, c.cols));
    store_.SetInt(Common::KEY_CURR_PACK, 2);
    withAds_ = c.bannerLeftUp;
    Open("GameScene", c.width, c.height, c.dpi);
    if (c.bannerLeftUp) {
        engine_->RunFrames(5);
        Common::ShowBanner();  // as an earlier visit whose board allowed it
        engine_->LoadScene("GameScene");
        engine_->RunFrames(2);
    }
    GameScene& scene = *GameScene::Inst.Get();
    ASSERT_EQ(scene.GetPuzzle().rowCount, c.rows);
    const bool bannerUp = scene.BannerAllowed() || c.bannerLeftUp;
    EXPECT_EQ(Face().BarAtTop(), c.top) << c.name;
    const engine::Rect panel = engine_->FindObject("scrView")->Ui()->ScreenRect();
    const engine::Rect topBar = engine_->FindObject("hudTop")->Ui()->ScreenRect();
    const std::string where = c.name;
    ExpectInside(where);
    ExpectButtonsApart(where);
    ExpectTextFits(where);

    const float margin = 0.3f * scene.cellSize;
    const engine::Rect frame{scene.boardRect.x - margin, scene.boardRect.y - margin,
                             scene.boardRect.width + 2.0f * margin,
                             scene.boardRect.height + 2.0f * margin};
    const float banner = BannerHeightPixels(static_cast<float>(c.height), c.dpi);
    // In interface units the design's 44 points are 88; the bar keeps at least 40 even where the
    // room below the board is lowest (a banner under a large board on a small low-density phone).
    const float unit = engine_->UiScale() * FitScale(*engine_);
    // The foot of the tallest dialog, the settings panel: a row keeps below it where it can.
    Face().canvasSetting->SetShown(true);
    engine_->RunFrames(1);
    const float dialogFoot = engine_->FindObject("canvasSettingPanel")->Ui()->ScreenRect().y;
    Face().canvasSetting->SetShown(false);
    engine_->RunFrames(1);
    for (engine::Button* button :
         {Face().btnHint, Face().btnDelete, Face().btnReset, Face().btnHow}) {
        engine::Object& object = button->Owner();
        const engine::Rect r = object.Ui()->ScreenRect();
        const std::string what = where + ": " + object.Name();
        const bool apart = r.x + r.width <= frame.x || frame.x + frame.width <= r.x ||
                           r.y + r.height <= frame.y || frame.y + frame.height <= r.y;
        EXPECT_TRUE(apart) << what << " over the board";
        if (bannerUp) {
            EXPECT_GE(r.y, banner + 2.0f) << what << " on the banner";
        }
        // Clear of the answer panel and the top bar; in the band between them where it is there.
        EXPECT_TRUE(r.y >= panel.y + panel.height || r.y + r.height <= panel.y) << what;
        EXPECT_LE(r.y + r.height, topBar.y + 0.5f) << what << " over the top bar";
        EXPECT_EQ(r.y >= panel.y + panel.height, c.top) << what;
        EXPECT_GE(std::min(r.width, r.height), (c.top ? 75.5f : 40.0f) * unit)
            << what << " too small";
        const bool beside = r.x >= frame.x + frame.width;
        EXPECT_EQ(beside, c.column) << what;
        // The gaps are measured from the board's body, inside its soft shadow: a column stands
        // close beside the body, the two centred together on the screen; a row in the middle of
        // the room between
        // the body and the banner or the screen's edge, however large, unless the row fills it
        // or the middle would take it under the tallest dialog (it then keeps just below that,
        // so that restart stays within reach under every dialog).
        const float shadow = BoardShadowWidth(scene.cellSize);
        if (beside) {
            // Where that would take it under the dialogs in the middle, it stands just clear of
            // them, so that restart stays within reach under every dialog.
            const float gap = r.x - (frame.x + frame.width - shadow);
            const float dialogs = static_cast<float>(c.width) * 0.5f + 320.0f * unit;
            const bool centred = std::abs(frame.x + shadow -
                                          (static_cast<float>(c.width) - (r.x + r.width))) < 2.0f &&
                                 gap <= 8.0f * unit + 2.0f * shadow + 1.0f;
            EXPECT_TRUE(centred || std::abs(r.x - (dialogs + 4.0f * unit)) < 2.0f)
                << what << ": " << frame.x + shadow << " left of the board, "
                << static_cast<float>(c.width) - (r.x + r.width) << " right of the column, " << gap
                << " between them";
            EXPECT_GE(r.x, dialogs - 1.0f) << what << " under the dialogs";
            EXPECT_GT(gap, 0.0f) << what;
        } else {
            const float above = frame.y + shadow - (r.y + r.height);
            const float below = r.y - (bannerUp ? banner : 0.0f);
            if (!c.top && above > 8.0f * unit + shadow + 1.0f) {
                // Off the middle: just below the dialog, or no lower than 40 units above the
                // floor's gap.
                const float top = r.y + r.height;
                if (std::abs(above - below) > 2.0f) {
                    EXPECT_TRUE(std::abs(top - (dialogFoot - 8.0f * unit)) < 2.0f ||
                                std::abs(below - 48.0f * unit) < 2.0f)
                        << what << ": " << above << " above, " << below << " below, top " << top
                        << ", the settings panel's foot " << dialogFoot;
                }
            }
        }
        int captions = 0;
        for (engine::Object* child : object.Children()) {
            const engine::Label* label = child->Get<engine::Label>();
            captions += label != nullptr && child->IsShownInTree() && !label->Text().empty();
            if (label != nullptr && !c.column) {
                // A row caption is a quarter of its button's height at the least, and 14 pixels
                // high wherever the button is high enough to hold it.
                const float text = label->Size() * unit;
                EXPECT_GE(text, 0.25f * r.height) << what << " caption too small";
                EXPECT_GE(text, std::min(14.0f, 0.44f * r.height)) << what << " caption too small";
            }
        }
        EXPECT_EQ(captions, 1) << what << " without its caption";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BottomBarTest,
    ::testing::Values(
        // The smallest boards of the first pack and the largest of the last, on every phone.
        BarCase{"Small6x5", 480, 800, 160.0f, 6, 5, false},
        BarCase{"Small11x12", 480, 800, 160.0f, 11, 12, false},
        BarCase{"Small12x12Hdpi", 480, 800, 240.0f, 12, 12, false},
        BarCase{"Hd7x7", 720, 1280, 160.0f, 7, 7, false},
        BarCase{"Hd12x12", 720, 1280, 160.0f, 12, 12, false},
        BarCase{"Hd5x5", 720, 1280, 320.0f, 5, 5, false},
        BarCase{"Hd11x12", 720, 1280, 320.0f, 11, 12, false},
        BarCase{"Tall5x5", 1080, 2400, 420.0f, 5, 5, false},
        BarCase{"Tall12x12", 1080, 2400, 420.0f, 12, 12, false},
        // On a tablet every board leaves room beside it: the bar stands there on all of them.
        BarCase{"Tablet6x5", 1536, 2048, 320.0f, 6, 5, true},
        BarCase{"Tablet8x8", 1536, 2048, 320.0f, 8, 8, true},
        BarCase{"Tablet10x10", 1536, 2048, 320.0f, 10, 10, true},
        BarCase{"Tablet12x12", 1536, 2048, 320.0f, 12, 12, true},
        BarCase{"Tablet12x12Mdpi", 1536, 2048, 160.0f, 12, 12, true},
        // A board as wide as the tablet leaves no strip beside it; it leaves room below.
        BarCase{"Tablet4x7", 1536, 2048, 320.0f, 4, 7, false},
        // A banner left up under a large board on a small phone, and a large board above its
        // own banner in a desktop window: the bar moves up under the top bar, the board below.
        BarCase{"SmallBannerLeftUp11x11", 480, 800, 240.0f, 11, 11, false, true, true},
        BarCase{"SmallBannerLeftUp12x12", 480, 800, 160.0f, 12, 12, false, true, true},
        BarCase{"Window12x12", 600, 800, 96.0f, 12, 12, false, false, true},
        BarCase{"HdBannerLeftUp12x12", 720, 1280, 320.0f, 12, 12, false, true, false},
        BarCase{"TabletBannerLeftUp12x12", 1536, 2048, 320.0f, 12, 12, true, true, false}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return info.param.name; });

// On a tablet the bar keeps one place, beside the board, on every board size the packs hold,
// with a banner or without, its tiles finger-wide and its captions legible; on a phone it keeps
// its row below every board.
TEST_F(FitChecks, TheBarKeepsOnePlaceOnEveryShippedBoard) {
    struct Screen {
        int width;
        int height;
        float dpi;
        bool column;
    };
    const int sizes[][2] = {{5, 5},   {6, 5},   {5, 6},   {6, 6},   {7, 6},   {6, 7},
                            {7, 7},   {8, 7},   {8, 8},   {9, 8},   {9, 9},   {10, 9},
                            {10, 10}, {11, 10}, {11, 11}, {12, 11}, {11, 12}, {12, 12}};
    for (const Screen screen : {Screen{1536, 2048, 320.0f, true}, Screen{720, 1280, 320.0f, false},
                                Screen{1080, 2400, 420.0f, false}}) {
        for (const auto& size : sizes) {
            const std::string where = std::to_string(screen.width) + "x" +
                                      std::to_string(screen.height) + ", board " +
                                      std::to_string(size[0]) + "x" + std::to_string(size[1]);
            SCOPED_TRACE(where);
            assets_.WriteLevel(0, OpenBoard(size[0], size[1]));
            store_.SetInt(Common::KEY_CURR_PACK, 2);
            Open("GameScene", screen.width, screen.height, screen.dpi);
            EXPECT_EQ(Face().BarInColumn(), screen.column);
            EXPECT_FALSE(Face().BarAtTop());
            // By what the state dump lists: every button of the bar takes a finger-wide press.
            int listed = 0;
            const nlohmann::json dump = engine_->StateDump();
            for (const nlohmann::json& b : dump["buttons"]) {
                const std::string name = b["name"];
                if (name == "btnHint" || name == "btnDelete" || name == "btnReset" ||
                    name == "btnHow") {
                    ++listed;
                    const nlohmann::json& t = b["touch"];
                    EXPECT_GE(std::min(t["width"].get<float>(), t["height"].get<float>()),
                              48.0f * screen.dpi / 160.0f - 0.5f)
                        << name;
                }
            }
            EXPECT_EQ(listed, 4);
            for (engine::Button* button :
                 {Face().btnHint, Face().btnDelete, Face().btnReset, Face().btnHow}) {
                for (engine::Object* child : button->Owner().Children()) {
                    if (const engine::Label* label = child->Get<engine::Label>()) {
                        EXPECT_GE(label->Size() * engine_->UiScale() * FitScale(*engine_), 15.0f)
                            << button->Owner().Name();
                    }
                }
            }
            ExpectButtonsApart(where);
            ExpectTextFits(where);
            TearDown();
        }
    }
}

TEST(BannerHeight, FollowsTheScreenHeightInDensityUnits) {
    struct Case {
        float height;
        float dpi;
        float pixels;
    };
    const Case cases[] = {{800.0f, 320.0f, 64.0f},     // 400 units: 32
                          {1280.0f, 320.0f, 100.0f},   // 640 units: 50
                          {2400.0f, 420.0f, 236.25f},  // 914 units: 90
                          {1280.0f, 0.0f, 90.0f}};     // no density: 160
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(BannerHeightPixels(c.height, c.dpi), c.pixels) << c.height;
    }
}

}  // namespace
}  // namespace slotwise
