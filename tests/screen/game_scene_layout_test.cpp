// The game screen at other sizes: taps in a window of another shape, a resize that lays the
// level out again, level files that cannot be built and the banner by the room below the board.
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

bool SelectedSlotHolds(const Puzzle& p, int32_t row, int32_t col) {
    if (p.selectedSlot < 0) {
        return false;
    }
    const auto& cells = p.slots[static_cast<size_t>(p.selectedSlot)].cells;
    return std::find(cells.begin(), cells.end(), CellCoord{row, col}) != cells.end();
}

TEST_F(GameSceneTest, InAWindowOfAnotherShapeTapsOnTheBoardReachTheirCell) {
    // A landscape window: the 600 x 800 screen stands in its middle, from x = 340.
    OpenInWindow(0, 2, 1280, 800);
    ASSERT_EQ(engine_->ScreenWidth(), 600);
    const Puzzle& p = Scene().GetPuzzle();
    // A screen point (origin bottom-left) as the window pixel it is shown at, frame at (x0, y0)
    // scaled by k.
    auto tapWindow = [this](engine::Vec2 window) {
        engine_->PushPointer(engine::PointerAction::Down, window);
        engine_->RunFrames(1);
        engine_->PushPointer(engine::PointerAction::Up, window);
        engine_->RunFrames(1);
    };
    auto windowPoint = [this](int32_t row, int32_t col, float x0, float y0, float k) {
        const engine::Vec2 at = *Scene().CellScreenCentre(row, col);
        const auto h = static_cast<float>(engine_->ScreenHeight());
        return engine::Vec2{x0 + at.x * k, y0 + (h - at.y) * k};
    };
    // (2, 1) lies only in the first row slot of row 2, (4, 3) only in the row slot of row 4.
    tapWindow(windowPoint(2, 1, 340.0f, 0.0f, 1.0f));
    EXPECT_TRUE(SelectedSlotHolds(p, 2, 1));
    const int32_t selected = p.selectedSlot;
    // The margin beside the screen, level with a blocked cell: no press, the selection stays.
    const engine::Vec2 blocked = windowPoint(1, 1, 340.0f, 0.0f, 1.0f);
    tapWindow({200.0f, blocked.y});
    tapWindow({1100.0f, blocked.y});
    EXPECT_EQ(p.selectedSlot, selected);

    // Resized mid-level: laid out again at once at the play area's size, 750 x 1000, shown
    // pixel for pixel from x = 75, with the selection kept.
    ASSERT_EQ(engine_->RunScriptText("resize 900 1000\n", "test"), 0);
    ASSERT_EQ(engine_->ScreenWidth(), 750);
    ASSERT_EQ(engine_->ScreenHeight(), 1000);
    ASSERT_EQ(engine_->GetDevice().FrameRect(), (engine::PixelRect{75, 0, 750, 1000}));
    EXPECT_EQ(Scene().GetPuzzle().selectedSlot, selected);
    tapWindow(windowPoint(6, 5, 75.0f, 0.0f, 1.0f));
    EXPECT_TRUE(SelectedSlotHolds(Scene().GetPuzzle(), 6, 5));
}

// The game screen's dump without what depends on the screen's size.
nlohmann::json WithoutSizes(nlohmann::json game) {
    for (const char* key : {"boardTopY", "leftoverY", "boardRect", "cellSize", "cellCentres"}) {
        game.erase(key);
    }
    return game;
}

TEST_F(GameSceneTest, AResizeLaysTheLevelOutAgainAndKeepsItsState) {
    store_.SetInt(Common::KEY_TOTAL_COIN, 400);
    OpenInWindow(0, 3, 1280, 800);  // a panel wider than the screen
    // A level in progress: an answer placed, a hint taken, a slot selected, the panel scrolled
    // and the two-button dialog open.
    Scene().SelectSlotAtCell(0, 3);
    const Puzzle& p = Scene().GetPuzzle();
    ASSERT_GE(p.selectedSlot, 0);
    const std::string answer = p.slots[static_cast<size_t>(p.selectedSlot)].answer;
    for (FrameSetup* frame : Scene().Frames()) {
        for (BtnInside* btn : frame->btnLst) {
            if (btn->IsShown() && btn->GetTxtStr() == answer) {
                Scene().TxtTouch(*btn);
            }
        }
    }
    Scene().ShowHint();
    Scene().SelectSlotAtCell(3, 3);
    Scene().ScrollViewObject()->Get<engine::ScrollView>()->SetScrollbarValue(0.6f);
    GameFace::Inst->OpenAlert2(Common::AlertKind::HowToPlay, GameFace::HowToPlayTitle(),
                               GameFace::HowToPlayContent());
    engine_->RunFrames(90);
    const nlohmann::json before = engine_->StateDump();
    const nlohmann::json gameBefore = Scene().DumpState();
    ASSERT_EQ(gameBefore["fitCount"], 1);
    ASSERT_EQ(gameBefore["hintedCells"], 1);

    ASSERT_EQ(engine_->RunScriptText("resize 900 1000\n", "test"), 0);
    ASSERT_EQ(engine_->ScreenWidth(), 750);
    const nlohmann::json after = engine_->StateDump();
    const nlohmann::json gameAfter = Scene().DumpState();
    EXPECT_EQ(WithoutSizes(gameAfter), WithoutSizes(gameBefore));
    EXPECT_EQ(after["layers"], before["layers"]);
    EXPECT_EQ(after["labels"], before["labels"]);
    EXPECT_EQ(GameFace::Inst->alertCanvas2->FindInTree<Alert2>()->option,
              Common::AlertKind::HowToPlay);
    EXPECT_GT(gameAfter["panel"]["scrollbar"].get<float>(), 0.1f);

    // Laid out as a level opened at that size is.
    TearDown();
    Open(0, 3, 750, 1000);
    const nlohmann::json fresh = engine_->StateDump();
    const nlohmann::json gameFresh = Scene().DumpState();
    for (const char* key : {"boardTopY", "leftoverY", "boardRect", "cellSize", "cellCentres"}) {
        EXPECT_EQ(gameAfter[key], gameFresh[key]) << key;
    }
    // Every HUD button of the fresh screen stands where it stands after the resize (which also
    // has the dialog's; the panel is scrolled and shuffled differently).
    int hud = 0;
    for (const nlohmann::json& button : fresh["buttons"]) {
        if (button["name"].get<std::string>().rfind("btn", 0) != 0) {
            continue;
        }
        ++hud;
        const auto same = std::find(after["buttons"].begin(), after["buttons"].end(), button);
        EXPECT_NE(same, after["buttons"].end()) << button.dump();
    }
    EXPECT_EQ(hud, 6);
}

// A resize leaves the lower bar and the banner where a level opened at the new size has them: a
// banner this level showed goes where the new size has no room for it, and comes where it has.
TEST_F(GameSceneTest, AResizeLeavesTheBarAndBannerAsALevelOpenedAtThatSize) {
    struct Case {
        int fromW, fromH, toW, toH;
        bool bannerBefore, bannerAfter;
    };
    // At a desktop's density the 10 x 8 board leaves room for the banner in a 1920 x 1080 window
    // only.
    const Case cases[] = {{1920, 1080, 1280, 800, true, false},
                          {1280, 800, 1920, 1080, false, true}};
    auto hudButtons = [](const nlohmann::json& dump) {
        std::vector<nlohmann::json> hud;
        for (const nlohmann::json& button : dump["buttons"]) {
            if (button["layer"] == "mainCanvas") {
                hud.push_back(button);
            }
        }
        return hud;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromW) + "x" + std::to_string(c.fromH) + " to " +
                     std::to_string(c.toW) + "x" + std::to_string(c.toH));
        OpenInWindow(0, 3, c.fromW, c.fromH, 160.0f);
        Scene().ShowBanner();  // the banner exists by now; as the set-up shows it in a real run
        ASSERT_EQ(BannerShown(), c.bannerBefore);
        ASSERT_EQ(
            engine_->RunScriptText(
                "resize " + std::to_string(c.toW) + " " + std::to_string(c.toH) + "\n", "test"),
            0);
        engine_->RunFrames(2);
        EXPECT_EQ(BannerShown(), c.bannerAfter);
        const std::vector<nlohmann::json> resized = hudButtons(engine_->StateDump());
        TearDown();
        OpenInWindow(0, 3, c.toW, c.toH, 160.0f);
        Scene().ShowBanner();
        EXPECT_EQ(BannerShown(), c.bannerAfter);
        const std::vector<nlohmann::json> fresh = hudButtons(engine_->StateDump());
        ASSERT_EQ(resized.size(), fresh.size());
        for (size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(resized[i], fresh[i]);
        }
        TearDown();
    }
}

// A resize keeps an open dialog as it stands, at rest or part-way through its opening, and the
// first level's guide at its step.
TEST_F(GameSceneTest, AResizeKeepsTheDialogsLookAndTheGuidesStep) {
    store_.SetInt(Common::KEY_GUIDE_SHOWN, 0);
    OpenInWindow(0, 0, 1280, 800);
    FirstLevelGuide* guide = GameFace::Inst->guide;
    ASSERT_EQ(guide->CurrentStep(), FirstLevelGuide::Step::Cell);
    const Slot& slot = Scene().GetPuzzle().slots.front();
    Scene().SelectSlotAtCell(slot.cells.front().row, slot.cells.front().col);
    engine_->RunFrames(30);
    ASSERT_EQ(guide->CurrentStep(), FirstLevelGuide::Step::Answer);
    ASSERT_EQ(engine_->RunScriptText("resize 900 1000\n", "test"), 0);
    guide = GameFace::Inst->guide;
    EXPECT_EQ(guide->CurrentStep(), FirstLevelGuide::Step::Answer);
    EXPECT_TRUE(guide->ring->IsShownInTree());
    EXPECT_GE(guide->StepTime(), 0.4f);
    EXPECT_EQ(store_.GetInt(Common::KEY_GUIDE_SHOWN), 0);

    auto alpha = [] {
        return GameFace::Inst->canvasSetting.Built()->Get<engine::ShowTransition>()->Alpha();
    };
    GameFace::Inst->OpenSettingsAfter();
    engine_->RunFrames(60);
    ASSERT_FLOAT_EQ(alpha(), 1.0f);
    ASSERT_EQ(engine_->RunScriptText("resize 1280 800\n", "test"), 0);
    engine_->RunFrames(1);
    EXPECT_FLOAT_EQ(alpha(), 1.0f) << "opened again at rest";
    EXPECT_FALSE(GameFace::Inst->canvasSetting.Built()->Get<engine::ShowTransition>()->Moving());

    // Part-way through: the opening goes on where it was, it does not start again.
    GameFace::Inst->canvasSetting->SetShown(false);
    engine_->RunFrames(30);
    GameFace::Inst->OpenSettingsAfter();
    engine_->RunFrames(4);
    const float partWay = alpha();
    ASSERT_LT(partWay, 1.0f);
    ASSERT_EQ(engine_->RunScriptText("resize 900 1000\n", "test"), 0);
    engine_->RunFrames(1);
    EXPECT_GT(alpha(), partWay);
    engine_->RunFrames(12);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
}

// One byte more than a level file may hold.
const std::string kOversizedLevel =
    "2,3\n1_0,2_0,3_0\n4_0,5_0,6_0\n" + std::string(MAX_LEVEL_FILE_BYTES, '\n');

struct BadLevelCase {
    const char* name;
    int pack;
    int level;
    const char* fileText;  // written to Pack2 when not null
    const char* reasonPart;
    const char* shownPart;  // what the player reads of it
};

class LevelErrorTest : public GameSceneTest, public ::testing::WithParamInterface<BadLevelCase> {};

TEST_P(LevelErrorTest, ShowsTheReasonAndBuildsNoBoard) {
    const BadLevelCase& c = GetParam();
    if (c.fileText != nullptr) {
        assets_.WriteLevel(c.level, c.fileText);
    }
    Open(c.pack, c.level);
    GameScene& s = Scene();
    EXPECT_NE(s.LevelErrorText().find(c.reasonPart), std::string::npos) << s.LevelErrorText();
    // The player reads the reason; the path is for the log only.
    const std::string shown = GameFace::Inst->txtLevelError->Text();
    EXPECT_NE(shown.find(c.shownPart), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Data/"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("lst_"), std::string::npos) << shown;
    EXPECT_TRUE(GameFace::Inst->txtLevelError->Owner().IsShown());
    EXPECT_EQ(s.GetFrameCount(), 0);
    EXPECT_TRUE(s.GetPuzzle().slots.empty());
    EXPECT_FALSE(s.GetTouchAllowedState());
    EXPECT_EQ(engine_->FindObject("underground"), nullptr);
    // The label counts from 1 without wrapping, whatever is stored.
    EXPECT_EQ(GameFace::Inst->txtPackInfo->Text(), "Pack " + std::to_string(int64_t{c.pack} + 1) +
                                                       ".Level " +
                                                       std::to_string(int64_t{c.level} + 1));
    // Nothing stored changes.
    EXPECT_EQ(store_.GetInt(Common::KEY_CURR_PACK), c.pack);
    EXPECT_EQ(store_.GetInt(Common::GetLevelKeyStr(c.pack)), c.level);
    EXPECT_FALSE(store_.HasKey(Common::KEY_TOTAL_COIN));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelErrorTest,
    ::testing::Values(
        BadLevelCase{"Missing", 0, 9, nullptr, "Data/Pack0/lst_9", "missing resource"},
        BadLevelCase{"Malformed", 1, 0, nullptr, "Data/Pack1/lst_0", "line 2: "},
        BadLevelCase{"BadFlag", 2, 3, "2,3\n1_0,2_x,3_0\n4_0,5_0,6_0\n", "Data/Pack2/lst_3",
                     "line 2: "},
        BadLevelCase{"OneCell", 2, 4, "1,1\n4_0\n", "no slot", "no slot"},
        BadLevelCase{"TwoByTwo", 2, 5, "2,2\n1_0,2_0\n3_0,4_1\n", "no slot", "no slot"},
        BadLevelCase{"AllBlocked", 2, 6, "3,3\n-_0,-_0,-_0\n-_0,-_0,-_0\n-_0,-_0,-_0\n", "no slot",
                     "no slot"},
        BadLevelCase{"Oversized", 2, 7, kOversizedLevel.c_str(), "bytes allowed", "bytes allowed"},
        BadLevelCase{"PackOutOfRange", 9, 0, nullptr, "no such level", "no such level"},
        BadLevelCase{"LevelOutOfRange", 0, 250, nullptr, "no such level", "no such level"},
        BadLevelCase{"HugePack", 2147483647, 0, nullptr, "no such level", "no such level"},
        BadLevelCase{"HugeLevel", 0, 2147483647, nullptr, "no such level", "no such level"}),
    [](const auto& info) { return std::string(info.param.name); });

// A level pointer below zero (a hand-edited file) names no level: the pack opens at its start.
TEST_F(GameSceneTest, ANegativeStoredLevelOpensThePacksFirstLevel) {
    Open(0, -5);
    GameScene& s = Scene();
    EXPECT_EQ(s.LevelErrorText(), "");
    EXPECT_FALSE(s.GetPuzzle().slots.empty());
    EXPECT_EQ(GameFace::Inst->txtPackInfo->Text(), "Pack 1.Level 1");
    EXPECT_EQ(store_.GetInt(Common::GetLevelKeyStr(0)), -5);
}

struct BannerScreenCase {
    int width;
    int height;
    float dpi;
};

class BannerScreenTest : public GameSceneTest,
                         public ::testing::WithParamInterface<BannerScreenCase> {};

TEST_P(BannerScreenTest, FollowsTheRoomBelowTheBoard) {
    const BannerScreenCase& c = GetParam();
    Open(0, 2, c.width, c.height, c.dpi);
    GameScene& s = Scene();
    EXPECT_EQ(s.BannerAllowed(), BannerFits(s.leftoverY, c.dpi));
    EXPECT_NEAR(s.leftoverY, s.boardRect.y - s.cellSize * 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerScreenTest,
                         ::testing::Values(BannerScreenCase{720, 1280, 320.0f},
                                           BannerScreenCase{720, 1280, 160.0f},
                                           BannerScreenCase{1080, 1920, 480.0f},
                                           BannerScreenCase{1080, 2400, 420.0f},
                                           BannerScreenCase{720, 1280, 0.0f}));

}  // namespace
}  // namespace slotwise
