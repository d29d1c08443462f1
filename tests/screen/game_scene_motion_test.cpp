// The game screen in motion: a refusal's shake and marks, a placed answer's pop and glow, the
// celebration, the answer tap's delay, reloads and the textures kept across loads.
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

int TxtTouchPlays(engine::Engine& e) {
    const nlohmann::json dump = e.StateDump();
    const auto& plays = dump["audio"]["plays"];
    return plays.contains("sounds/txt_touch.wav") ? plays["sounds/txt_touch.wav"].get<int>() : 0;
}

BtnInside* ButtonShowing(GameScene& s, const std::string& text) {
    for (FrameSetup* frame : s.Frames()) {
        for (BtnInside* b : frame->btnLst) {
            if (b->IsShown() && b->GetTxtStr() == text) {
                return b;
            }
        }
    }
    return nullptr;
}

// Refused: 567 against the 1 shown first in slot 0. The slot shakes until the message opens; the
// cell where the answer disagrees stays marked while the message shows, and closing it takes
// the mark away. The buzz follows the tap.
TEST_F(GameSceneTest, ARefusedAnswerShakesTheSlotAndMarksWhereItDisagrees) {
    Open(0, 0);
    GameScene& s = Scene();
    s.SelectSlotAtCell(0, 1);  // slot 0: 1 shown, then two empty cells
    std::vector<engine::Vec2> homes;
    for (const CellCoord& cell : s.GetPuzzle().slots[0].cells) {
        homes.push_back(s.CellView(cell.row, cell.col)->WorldPosition());
    }
    const float rest = s.CellView(0, 1)->Scale().x;
    BtnInside* wrong = ButtonShowing(s, "567");
    ASSERT_NE(wrong, nullptr);
    wrong->button->Click();
    // Until the message opens, the slot's cells swing and flash; the other row stands still.
    float swing = 0.0f;
    bool flashed = false;
    for (int frame = 0; frame < 60 && !GameFace::Inst->alertCanvas->IsShown(); ++frame) {
        engine_->RunFrames(1);
        swing = std::max(swing, std::fabs(s.CellView(0, 1)->WorldPosition().x - homes[1].x));
        flashed =
            flashed || s.CellView(0, 1)->Get<engine::Sprite>()->Tint() != Rgba{255, 255, 255, 255};
        EXPECT_EQ(s.CellView(1, 1)->WorldPosition().x, s.cellPositions.At(1, 1).x);
    }
    EXPECT_GT(swing, 0.03f * s.cellSize / 100.0f);
    EXPECT_TRUE(flashed);
    EXPECT_TRUE(GameFace::Inst->alertCanvas->IsShown());
    EXPECT_FALSE(s.Motion().Shaking());
    EXPECT_EQ(engine_->GetDevice().Cues().count("sounds/refused.wav"), 1u);
    const std::vector<CellCoord>& cells = s.GetPuzzle().slots[0].cells;
    ASSERT_EQ(s.Motion().Marked().size(), 1u);
    EXPECT_EQ(s.Motion().Marked()[0].row, 0);
    EXPECT_EQ(s.Motion().Marked()[0].col, 0);
    auto marked = [&s](const CellCoord& cell) {
        engine::Object* view = s.CellView(cell.row, cell.col);
        return view->FindDescendant("conflictMark") != nullptr &&
               view->Get<engine::Sprite>()->Tint() != Rgba{255, 255, 255, 255};
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        engine::Object* view = s.CellView(cells[i].row, cells[i].col);
        EXPECT_EQ(view->WorldPosition().x, homes[i].x);
        EXPECT_EQ(view->WorldPosition().y, homes[i].y);
        EXPECT_EQ(marked(cells[i]), cells[i].col == 0) << cells[i].col;
        EXPECT_EQ(view->Scale().x, rest);
    }
    engine_->RunFrames(1);
    GameFace::Inst->alertCanvas->FindInTree<Alert>()->btnClose->Click();
    engine_->RunFrames(10);
    EXPECT_FALSE(GameFace::Inst->alertCanvas->IsShown());
    EXPECT_TRUE(s.Motion().Marked().empty());
    for (const CellCoord& cell : cells) {
        EXPECT_FALSE(marked(cell));
        EXPECT_EQ(s.CellView(cell.row, cell.col)->Get<engine::Sprite>()->Tint(),
                  (Rgba{255, 255, 255, 255}));
    }
}

// The cues a run has played, by clip.
int Cues(engine::Engine& e, const std::string& clip) {
    const auto& cues = e.GetDevice().Cues();
    const auto it = cues.find("sounds/" + clip);
    return it == cues.end() ? 0 : it->second;
}

float DigitScale(GameScene& s, int32_t row, int32_t col) {
    return s.CellView(row, col)->FindInTree<engine::WorldLabel>()->DrawScale();
}

// A placed answer's new digits pop in one after another (a digit already on the board stays),
// the slot glows once, and all of it comes to rest as it was.
TEST_F(GameSceneTest, APlacedAnswerPopsInCellByCellAndGlowsOnce) {
    Open(0, 0);
    GameScene& s = Scene();
    s.SelectSlotAtCell(0, 1);  // 1 shown, then two empty cells
    s.TxtTouch(*ButtonShowing(s, "123"));
    EXPECT_EQ(DigitScale(s, 0, 0), 1.0f);
    EXPECT_EQ(DigitScale(s, 0, 1), 0.0f);
    EXPECT_EQ(DigitScale(s, 0, 2), 0.0f);
    engine_->RunFrames(2);
    EXPECT_GT(DigitScale(s, 0, 1), 0.0f);
    EXPECT_EQ(DigitScale(s, 0, 2), 0.0f);  // its turn comes a little later
    bool overshot = false;
    bool glowed = false;
    for (int frame = 0; frame < 60; ++frame) {
        engine_->RunFrames(1);
        overshot = overshot || DigitScale(s, 0, 2) > 1.05f;
        glowed =
            glowed || s.CellView(0, 0)->Get<engine::Sprite>()->Tint() != Rgba{255, 255, 255, 255};
    }
    EXPECT_TRUE(overshot);
    EXPECT_TRUE(glowed);
    EXPECT_FALSE(s.Motion().Popping());
    EXPECT_FALSE(s.Motion().Glowing());
    for (int32_t c = 0; c < 3; ++c) {
        EXPECT_EQ(DigitScale(s, 0, c), 1.0f);
        EXPECT_EQ(s.CellView(0, c)->Get<engine::Sprite>()->Tint(), (Rgba{255, 255, 255, 255}));
    }
    // At rest nothing is drawn again.
    const uint64_t drawn = engine_->Stats().renderedFrames;
    engine_->RunFrames(30);
    EXPECT_EQ(engine_->Stats().renderedFrames, drawn);
}

TEST_F(GameSceneTest, TheBoardCelebratesAndComesToRestBeforeTheDialog) {
    Open(0, 0);
    GameScene& s = Scene();
    const float rest = s.CellView(0, 1)->Scale().x;
    s.SelectSlotAtCell(0, 1);
    s.TxtTouch(*ButtonShowing(s, "123"));
    EXPECT_EQ(Cues(*engine_, "level_done.wav"), 0);
    s.SelectSlotAtCell(1, 3);
    s.TxtTouch(*ButtonShowing(s, "567"));
    ASSERT_EQ(s.GetPuzzle().fitCount, 2);
    ASSERT_TRUE(s.Motion().Celebrating());
    EXPECT_FALSE(s.Motion().PackCelebration());
    // The jingle with the solve.
    EXPECT_EQ(Cues(*engine_, "level_done.wav"), 1);
    bool grew = false;
    bool sparked = false;
    for (int frame = 0; frame < 114; ++frame) {  // 1.9 s
        engine_->RunFrames(1);
        grew = grew || s.CellView(1, 3)->Scale().x > rest * 1.05f;
        sparked = sparked || engine_->FindObject("spark") != nullptr;
    }
    EXPECT_TRUE(grew);
    EXPECT_TRUE(sparked);
    // Over before the dialog: every cell at rest where it stood, no spark left; the timers and
    // the gate as they were.
    EXPECT_FALSE(s.Motion().Celebrating());
    EXPECT_EQ(engine_->FindObject("spark"), nullptr);
    for (int32_t r = 0; r < 2; ++r) {
        for (int32_t c = 0; c < 4; ++c) {
            if (engine::Object* view = s.CellView(r, c)) {
                EXPECT_EQ(view->Scale().x, rest);
                EXPECT_EQ(view->WorldPosition().x, s.cellPositions.At(r, c).x);
            }
        }
    }
    EXPECT_FALSE(s.GetTouchAllowedState());
    EXPECT_FALSE(GameFace::Inst->successCanvas->IsShown());
    engine_->RunFrames(8);
    EXPECT_TRUE(GameFace::Inst->successCanvas->IsShown());
    EXPECT_EQ(Cues(*engine_, "pack_done.wav"), 0);
}

TEST_F(GameSceneTest, SequenceTapActsTwoHundredthsOfASecondLater) {
    Open(0, 0);
    GameScene& s = Scene();
    const Puzzle& p = s.GetPuzzle();
    s.SelectSlotAtCell(0, 1);  // slot 0, answer 123
    BtnInside* btn = nullptr;
    for (BtnInside* b : s.Frames().at(0)->btnLst) {
        if (b->GetTxtStr() == "123") {
            btn = b;
        }
    }
    ASSERT_NE(btn, nullptr);
    btn->button->Click();
    EXPECT_EQ(btn->TxtColor(), Common::txtSelectedColor);
    EXPECT_FALSE(p.touchAllowed);
    EXPECT_EQ(TxtTouchPlays(*engine_), 1);
    engine_->RunFrames(1);  // 1/60 s: not yet
    EXPECT_EQ(p.slots[0].placed, "");
    engine_->RunFrames(1);
    EXPECT_EQ(p.slots[0].placed, "123");
    EXPECT_TRUE(btn->GetDetectedState());
    EXPECT_TRUE(p.touchAllowed);
    // A used button, or any button while the gate is closed, is silent and inert.
    btn->button->Click();
    EXPECT_TRUE(p.touchAllowed);
    s.HoldInput("test");
    for (BtnInside* b : s.Frames().at(0)->btnLst) {
        if (b->IsShown() && !b->GetDetectedState()) {
            b->button->Click();
            EXPECT_EQ(b->TxtColor(), Common::txtNormalColor);
        }
    }
    engine_->RunFrames(3);
    EXPECT_EQ(TxtTouchPlays(*engine_), 1);
    EXPECT_EQ(p.fitCount, 1);
}

TEST_F(GameSceneTest, ReloadingMakesNewControllersAndKeepsOneSoundPlayer) {
    Open(0, 0);
    // The controller's object serial, not its address: the allocator may hand a destroyed
    // controller's address to the new one.
    const uint64_t first = GameScene::Inst->Owner().Serial();
    AudioPlay* player = AudioPlay::Inst.Get();
    ASSERT_NE(player, nullptr);
    const uint64_t playerSerial = player->Owner().Serial();
    for (int visit = 0; visit < 2; ++visit) {
        engine_->LoadScene("GameScene");
        engine_->RunFrames(2);
    }
    ASSERT_NE(GameScene::Inst.Get(), nullptr);
    EXPECT_GT(GameScene::Inst->Owner().Serial(), first);
    ASSERT_NE(AudioPlay::Inst.Get(), nullptr);
    EXPECT_EQ(AudioPlay::Inst->Owner().Serial(), playerSerial);
    int players = 0;
    for (engine::Object* object : engine_->AllObjects()) {
        players += object->Get<AudioPlay>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(players, 1);
}

// Every load of the game screen makes its pictures and texts again; those of the screen before
// must be given back, or a long session runs out of memory. Levels of other sizes and panels
// are visited in turn, each twice.
TEST_F(GameSceneTest, ScreenLoadsLeaveTheNumberOfLiveTexturesFlat) {
    Open(0, 0);
    const std::vector<int> levels = {0, 1, 2, 3};
    auto visitAll = [&] {
        for (int level : levels) {
            store_.SetInt(Common::GetLevelKeyStr(0), level);
            engine_->LoadScene("GameScene");
            engine_->RunFrames(3);
            ASSERT_FALSE(engine_->ReadScreen().empty());
        }
    };
    visitAll();
    const size_t afterFirstRound = engine::LiveTextureCount();
    EXPECT_GT(afterFirstRound, 0u);
    for (int round = 0; round < 5; ++round) {
        visitAll();
    }
    EXPECT_EQ(engine::LiveTextureCount(), afterFirstRound);
}

}  // namespace
}  // namespace slotwise
