// The game screen's course: a pack's last level, a paid video, the coin chip, the first level's
// guide, the banner and the message over a refused answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "GameSceneTestSupport.h"
#include "ScreenTestSupport.h"
#include "ads/AdServices.h"
#include "ads/BannerAds.h"
#include "ads/local/CallbackThread.h"
#include "ads/local/LocalAdNetwork.h"
#include "ads/local/LocalAnalytics.h"
#include "ads/sdk/Analytics.h"
#include "core/LevelFile.h"
#include "engine/Engine.h"
#include "progress/Common.h"
#include "progress/SettingsStore.h"
#include "screen/BtnInside.h"
#include "screen/FrameSetup.h"
#include "screen/GameScene.h"
#include "screen/GameScripts.h"
#include "screen/PanelArt.h"
#include "ui/Alert.h"
#include "ui/Alert2.h"
#include "ui/AudioPlay.h"
#include "ui/CoinChip.h"
#include "ui/FirstLevelGuide.h"
#include "ui/GameFace.h"
#include "ui/GameSceneLayout.h"
#include "ui/GameServices.h"
#include "ui/Success.h"

namespace slotwise {
namespace {

namespace fs = std::filesystem;

TEST_F(GameSceneTest, LastLevelOfAPackCompletesItTwoSecondsLater) {
    assets_.WriteLevel(249, "1,3\n1_0,2_0,3_0\n");
    store_.SetInt(Common::KEY_TOTAL_COIN, 10);
    Open(2, 249);
    GameScene& s = Scene();
    ASSERT_EQ(s.GetPuzzle().slots.size(), 1u);
    s.SelectSlotAtCell(0, 1);
    BtnInside* btn = s.Frames().at(0)->btnLst.at(0);
    s.HoldInput(gate_holds::ANSWER);
    s.TxtTouch(*btn);
    EXPECT_TRUE(btn->GetDetectedState());
    EXPECT_FALSE(s.GetTouchAllowedState());
    const int32_t savesBefore = store_.SaveCount();
    engine_->RunFrames(118);
    EXPECT_EQ(store_.GetInt(Common::GetLevelKeyStr(2)), 249);
    EXPECT_EQ(store_.GetInt(Common::KEY_TOTAL_COIN), 10);
    EXPECT_FALSE(GameFace::Inst->successCanvas->IsShown());
    engine_->RunFrames(4);
    EXPECT_EQ(store_.GetInt(Common::GetPackCompletedStr(2)), 1);
    EXPECT_EQ(store_.GetInt(Common::GetLevelKeyStr(2)), 250);
    EXPECT_EQ(store_.GetInt(Common::KEY_TOTAL_COIN), 15);
    // The pack's own celebration came before the dialog: its fanfare instead of the level's
    // jingle, and its words over the board, whole by then.
    EXPECT_EQ(engine_->GetDevice().Cues().count("sounds/pack_done.wav"), 1u);
    EXPECT_EQ(engine_->GetDevice().Cues().count("sounds/level_done.wav"), 0u);
    const engine::Object* words = engine_->FindObject("txtPackDone");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->Get<engine::WorldLabel>()->DrawScale(), 1.0f);
    // The pack mark, the level pointer and the bonus land in one save.
    EXPECT_EQ(store_.SaveCount(), savesBefore + 1);
    EXPECT_TRUE(GameFace::Inst->successCanvas->IsShown());
    const auto* text = engine_->FindObject("txtSuccessContent")->Get<engine::Label>();
    EXPECT_EQ(text->Text(), "YOU'VE COMPLETED THE LEVEL 250 OF PACK 3.");
    EXPECT_FALSE(s.GetTouchAllowedState());
}

TEST_F(GameSceneTest, RewardCreditsCoinsAndGivesInputBack) {
    store_.SetInt(Common::KEY_TOTAL_COIN, 149);
    Open(0, 0, 720, 1280, 160.0f);  // room enough for the banner
    GameScene& s = Scene();
    ASSERT_TRUE(s.BannerAllowed());
    s.HideBanner();
    EXPECT_FALSE(BannerShown());
    GameFace::Inst->alertCanvas2->SetShown(true);
    s.HoldInput(gate_holds::REWARDED_VIDEO);
    const int32_t savesBefore = store_.SaveCount();
    Common::RewardSuccess();
    EXPECT_EQ(store_.GetInt(Common::KEY_TOTAL_COIN), 549);
    EXPECT_EQ(store_.GetInt(Common::KEY_REWARD_COUNT), 1);
    EXPECT_EQ(store_.SaveCount(), savesBefore + 1);  // the counter and the coins together
    EXPECT_FALSE(GameFace::Inst->alertCanvas2->IsShown());
    EXPECT_TRUE(s.GetTouchAllowedState());
    EXPECT_TRUE(BannerShown());
}

// The coin chip shows the stored balance, shows coins spent at once, and counts arriving coins
// up after their "+N" has risen into it: a paid video's 400, a solved level's 5.
TEST_F(GameSceneTest, TheCoinChipCountsArrivingCoinsIn) {
    assets_.WriteLevel(0, "1,3\n1_0,2_0,3_0\n");
    store_.SetInt(Common::KEY_TOTAL_COIN, 300);
    Open(2, 0);
    GameScene& s = Scene();
    CoinChip& chip = *GameFace::Inst->coinChip;
    EXPECT_EQ(chip.txtCoins->Text(), "300");
    s.SelectSlotAtCell(0, 1);
    s.ShowHint();
    ASSERT_EQ(store_.GetInt(Common::KEY_TOTAL_COIN), 150);
    EXPECT_EQ(chip.txtCoins->Text(), "150");
    EXPECT_FALSE(chip.Counting());

    const int rise = static_cast<int>(CoinChip::RISE_SECONDS * 60.0f);
    const int count = static_cast<int>(CoinChip::COUNT_SECONDS * 60.0f);
    Common::RewardSuccess();
    EXPECT_TRUE(chip.txtGain->Owner().IsShownInTree());
    EXPECT_EQ(chip.txtGain->Text(), "+400");
    engine_->RunFrames(rise - 2);
    EXPECT_EQ(chip.txtCoins->Text(), "150");  // still rising
    engine_->RunFrames(count / 2 + 2);
    const int halfway = std::stoi(chip.txtCoins->Text());
    EXPECT_GT(halfway, 150);
    EXPECT_LT(halfway, 550);
    engine_->RunFrames(count);
    EXPECT_EQ(chip.txtCoins->Text(), "550");
    EXPECT_FALSE(chip.Counting());
    EXPECT_FALSE(chip.txtGain->Owner().IsShownInTree());

    // The level's bonus: the dialog shows what it paid while the chip counts it in.
    s.SelectSlotAtCell(0, 0);
    for (BtnInside* btn : s.Frames().at(0)->btnLst) {
        if (btn->IsShown() && !btn->GetDetectedState()) {
            s.TxtTouch(*btn);
        }
    }
    engine_->RunFrames(122);
    ASSERT_TRUE(GameFace::Inst->successCanvas->IsShown());
    EXPECT_EQ(GameFace::Inst->successCanvas->FindInTree<Success>()->txtCoins->Text(), "+5");
    // No gain of the chip's own under the dialog's.
    EXPECT_TRUE(chip.Counting());
    EXPECT_FALSE(chip.txtGain->Owner().IsShownInTree());
    // The interstitial that follows holds the count until it closes.
    engine_->RunFrames(rise + count + 2);
    engine::Object* ad = engine_->FindObject("adOverlay");
    ASSERT_TRUE(ad != nullptr && ad->IsShownInTree());
    EXPECT_EQ(chip.txtCoins->Text(), "550");
    engine_->RunFrames(180);
    engine_->FindObject("adClose")->Get<engine::Button>()->Click();
    engine_->RunFrames(rise + count + 2);
    EXPECT_EQ(chip.txtCoins->Text(), "555");
}

// The first level of a fresh install rings a cell, then the picked slot's answer, then says a
// last word and goes; seen through or skipped it is stored and not shown again, and no other
// level shows it.
TEST_F(GameSceneTest, TheFirstLevelGuidesAFreshInstallOnce) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "seen through");
        store_.SetInt(Common::KEY_GUIDE_SHOWN, 0);
        Open(0, 0);
        FirstLevelGuide& guide = *GameFace::Inst->guide;
        ASSERT_EQ(guide.CurrentStep(), FirstLevelGuide::Step::Cell);
        EXPECT_TRUE(guide.ring->IsShownInTree());
        EXPECT_FALSE(guide.ring->Ui()->BlocksPointer());
        EXPECT_EQ(store_.GetInt(Common::KEY_GUIDE_SHOWN), 0);
        GameScene& s = Scene();
        if (skip) {
            guide.btnSkip->Click();
        } else {
            const Slot& slot = s.GetPuzzle().slots.front();
            s.SelectSlotAtCell(slot.cells.front().row, slot.cells.front().col);
            engine_->RunFrames(1);
            EXPECT_EQ(guide.CurrentStep(), FirstLevelGuide::Step::Answer);
            // The ring stands around the picked slot's answer in the panel.
            const std::string answer =
                s.GetPuzzle().slots[static_cast<size_t>(s.GetPuzzle().selectedSlot)].answer;
            engine::Rect target;
            engine::Rect caption;
            for (FrameSetup* frame : s.Frames()) {
                for (BtnInside* btn : frame->btnLst) {
                    if (btn->IsShown() && btn->GetTxtStr() == answer) {
                        target = btn->Owner().Ui()->ScreenRect();
                        caption = frame->caption->Owner().Ui()->ScreenRect();
                        s.TxtTouch(*btn);
                    }
                }
            }
            const engine::Rect ring = guide.ring->Ui()->ScreenRect();
            EXPECT_NEAR(ring.x + ring.width * 0.5f, target.x + target.width * 0.5f, 2.0f);
            // Its card's length caption stays in sight above it.
            EXPECT_LE(ring.y + ring.height, caption.y + 0.5f);
            engine_->RunFrames(2);
            EXPECT_EQ(guide.CurrentStep(), FirstLevelGuide::Step::Done);
            EXPECT_EQ(store_.GetInt(Common::KEY_GUIDE_SHOWN), 0);
            engine_->RunFrames(static_cast<int>(FirstLevelGuide::DONE_SECONDS * 60.0f) + 2);
        }
        EXPECT_EQ(guide.CurrentStep(), FirstLevelGuide::Step::Off);
        EXPECT_FALSE(guide.root->IsShownInTree());
        EXPECT_EQ(store_.GetInt(Common::KEY_GUIDE_SHOWN), 1);
        engine_->LoadScene("GameScene");
        engine_->RunFrames(3);
        EXPECT_EQ(GameFace::Inst->guide->CurrentStep(), FirstLevelGuide::Step::Off);
        TearDown();
    }
    store_.SetInt(Common::KEY_GUIDE_SHOWN, 0);
    Open(0, 1);
    EXPECT_EQ(GameFace::Inst->guide->CurrentStep(), FirstLevelGuide::Step::Off);
}

TEST_F(GameSceneTest, BannerStaysHiddenWhereTheScreenHasNoRoom) {
    Open(0, 2, 720, 1280, 480.0f);
    GameScene& s = Scene();
    ASSERT_FALSE(s.BannerAllowed());
    s.HideBanner();
    s.ShowBanner();
    EXPECT_FALSE(BannerShown());
}

// A 10 x 9 board whose column slot 13 (five cells) crosses four placed rows.
const char* const kTallBoard =
    "10,9\n7_0,5_0,5_0,7_0,-_0,6_0,2_0,5_0,6_0\n4_0,-_0,-_0,1_0,8_0,4_0,-_0,-_0,2_0\n"
    "7_0,2_0,-_0,-_0,0_0,-_0,-_0,5_0,5_0\n6_0,3_0,6_0,0_0,9_0,9_0,8_0,9_0,7_0\n"
    "-_0,9_0,-_0,-_0,0_0,-_0,-_0,8_0,-_0\n6_0,-_0,-_0,4_0,9_0,8_0,-_0,-_0,7_0\n"
    "6_0,-_0,3_0,8_0,4_0,2_0,0_0,-_0,4_0\n7_0,-_0,9_0,5_0,4_0,4_0,4_0,-_0,6_1\n"
    "4_0,2_0,1_0,9_0,6_0,1_0,9_0,0_0,7_0\n-_0,-_0,6_0,8_0,8_0,0_0,3_0,-_0,-_0\n";

// The message of a refused answer opens inside the screen, below the top bar, where the refused
// answer in the panel and the cells where it disagrees with the board stay in view.
TEST_F(GameSceneTest, TheMessageLeavesTheRefusedAnswerAndItsMarksInView) {
    assets_.WriteLevel(0, kTallBoard);
    struct Size {
        int width, height;
        float dpi;
    };
    for (const Size size : {Size{480, 800, 240.0f}, Size{720, 1280, 320.0f},
                            Size{1080, 2400, 420.0f}, Size{1536, 2048, 320.0f}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Open(2, 0, size.width, size.height, size.dpi);
        AddGameScriptCommands(*engine_, GameScene::Inst);
        // Eight slots placed; the column slot 13 takes 82410, which disagrees with all four
        // digits the rows put in it.
        ASSERT_EQ(engine_->RunScriptText(
                      "solve 8\nselect-slot 13\nwait 0.3\ntap-seq 82410\nwait 0.8\n", "test"),
                  0);
        ASSERT_TRUE(GameFace::Inst->alertCanvas->IsShown());
        const engine::Object* panel = GameFace::Inst->alertCanvas->FindInTree<Alert>()->panel;
        const engine::Rect dialog = panel->Ui()->ScreenRect();
        const GameScene::RefusalView refusal = Scene().RefusalOnScreen();
        ASSERT_TRUE(refusal.answer.has_value());
        ASSERT_EQ(refusal.marks.size(), 4u);
        const auto clear = [&dialog](const engine::Rect& r) {
            return r.x >= dialog.x + dialog.width || r.x + r.width <= dialog.x ||
                   r.y >= dialog.y + dialog.height || r.y + r.height <= dialog.y;
        };
        EXPECT_TRUE(clear(*refusal.answer));
        for (const engine::Rect& mark : refusal.marks) {
            EXPECT_TRUE(clear(mark)) << mark.x << "," << mark.y;
        }
        const auto w = static_cast<float>(size.width);
        const auto h = static_cast<float>(size.height);
        EXPECT_GE(dialog.x, 0.0f);
        EXPECT_LE(dialog.x + dialog.width, w);
        EXPECT_GE(dialog.y, 0.0f);
        EXPECT_LE(dialog.y + dialog.height, h - TOP_BAR_HEIGHT * engine_->UiScale());
        TearDown();
    }
}

TEST_F(GameSceneTest, ABannerLeftUpByAnEarlierVisitKeepsTheLowerBarOffIt) {
    // The small board allows the banner at this density; the 7 x 7 board does not, but the
    // banner the first visit showed stays up.
    Open(0, 0, 720, 1280, 480.0f);
    ASSERT_TRUE(Scene().BannerAllowed());
    Scene().ShowBanner();  // the banner exists by now; closing a dialog shows it the same way
    ASSERT_TRUE(BannerShown());
    store_.SetInt(Common::GetLevelKeyStr(0), 2);
    engine_->LoadScene("GameScene");
    engine_->RunFrames(3);
    ASSERT_FALSE(Scene().BannerAllowed());
    ASSERT_TRUE(BannerShown());
    const float banner = BannerHeightPixels(1280.0f, 480.0f);
    GameFace& face = *GameFace::Inst.Get();
    for (engine::Button* button : {face.btnHint, face.btnDelete, face.btnReset, face.btnHow}) {
        EXPECT_GE(button->Owner().Ui()->ScreenRect().y, banner) << button->Owner().Name();
    }
}

TEST_F(GameSceneTest, PulseGrowsTheCellAndReturnsToItsScale) {
    Open(0, 0);
    GameScene& s = Scene();
    engine::Object* view = s.CellView(0, 1);
    const float rest = view->Scale().x;
    s.PulseCell(0, 1, 0.3f);
    engine_->RunFrames(18);  // the top of the pulse
    EXPECT_NEAR(view->Scale().x, s.cellScale * 1.1f, 0.001f);
    engine_->RunFrames(19);
    EXPECT_FLOAT_EQ(view->Scale().x, rest);
    EXPECT_FLOAT_EQ(view->Scale().y, rest);
}

}  // namespace
}  // namespace slotwise
