// The screens' parts on the real engine, headless: the dialogs' kinds and when they are built,
// the settings, the pack list's labels, the single sound player, frames at rest and corners.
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

}  // namespace
}  // namespace slotwise
