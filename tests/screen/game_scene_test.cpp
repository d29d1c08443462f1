// The game screen on the real engine, headless: set-up, the input gate's holds, the art kept
// between loads, the single controller and how the panel groups answers into frames.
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

TEST_F(GameSceneTest, SetUpBuildsTheFirstLevel) {
    Open(0, 0);
    GameScene& s = Scene();
    const Puzzle& p = s.GetPuzzle();
    EXPECT_EQ(p.rowCount, 2);
    EXPECT_EQ(p.colCount, 4);
    ASSERT_NE(GameFace::Inst.Get(), nullptr);
    EXPECT_EQ(GameFace::Inst->txtPackInfo->Text(), "Pack 1.Level 1");
    EXPECT_EQ(GameFace::Inst->txtFitCount->Text(), "0/2");
    // Blocked cells have no view; the others carry their names and the start reveals.
    EXPECT_EQ(s.CellView(0, 3), nullptr);
    EXPECT_EQ(s.CellView(1, 0), nullptr);
    ASSERT_NE(s.CellView(0, 0), nullptr);
    EXPECT_EQ(s.CellView(0, 0)->Name(), "0_0_1");
    EXPECT_EQ(s.CellView(1, 2)->Name(), "1_2_6");
    EXPECT_EQ(s.ReadCellText(0, 0), "1");
    EXPECT_EQ(s.ReadCellText(0, 1), "");
    EXPECT_EQ(s.CellView(0, 0)->FindInTree<engine::WorldLabel>()->Color(), Common::exposingColor);
    // One sprite per view, so that switching the look switches what is drawn.
    int sprites = 0;
    for (const auto& component : s.CellView(0, 1)->Components()) {
        sprites += dynamic_cast<engine::Sprite*>(component.get()) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(sprites, 1);
    // Cells are drawn at CELL_R of the step.
    const auto* sprite = s.CellView(0, 1)->Get<engine::Sprite>();
    EXPECT_NEAR(s.CellView(0, 1)->Scale().x * static_cast<float>(sprite->PixelWidth()),
                s.cellSize * Common::CELL_R, 0.01f);
    EXPECT_NEAR(s.cellScale * static_cast<float>(sprite->PixelWidth()), s.cellSize, 0.01f);
    // The board starts at the panel's lower edge and the background sits behind the cells.
    const engine::Rect panel = s.ScrollViewObject()->Ui()->ScreenRect();
    EXPECT_NEAR(s.boardTopY, panel.y, 0.5f);
    ASSERT_TRUE(s.boardBackground);
    EXPECT_EQ(s.boardBackground->Name(), "underground");
    EXPECT_EQ(s.boardBackground->Get<engine::Sprite>()->SortOrder(), Common::Z_ORDER - 2);
    // One frame of length 3 with both answers.
    const std::vector<FrameSetup*> frames = s.Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->GetLength(), 3);
    EXPECT_TRUE(frames[0]->btnLst[0]->IsShown());
    EXPECT_TRUE(frames[0]->btnLst[1]->IsShown());
    EXPECT_FALSE(frames[0]->btnLst[2]->IsShown());
    EXPECT_TRUE(p.touchAllowed);
    EXPECT_TRUE(s.LevelErrorText().empty());
    // The analytics check reported and switched collection on.
    EXPECT_TRUE(analytics_->CollectionEnabled());
}

// The input gate counts its holds by name, and a hold that outlives every dialog (a dialog that
// forgets to give input back) is logged once with its holder's name and shows in the dump; the
// board stays inert until it is released. A hold under an open dialog is not reported.
TEST_F(GameSceneTest, AForgottenGateHoldIsLoggedWithItsHolderAndDumped) {
    Open(0, 0);
    const fs::path logFile = assets_.Root() / "gate.log";
    ASSERT_TRUE(engine_->Log().OpenFile(logFile.string()));
    auto reports = [&logFile] {
        std::ifstream in(logFile);
        int count = 0;
        for (std::string line; std::getline(in, line);) {
            count += line.find("Input gate: held by 'new dialog'") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    GameScene& s = Scene();
    // Under the message dialog a hold is expected.
    s.HoldInput(gate_holds::MESSAGE);
    GameFace::Inst->OpenAlertPanel("M");
    engine_->RunFrames(180);
    GameFace::Inst->alertCanvas->SetShown(false);
    s.ReleaseInput(gate_holds::MESSAGE);
    EXPECT_TRUE(s.GetTouchAllowedState());

    s.HoldInput("new dialog");
    s.HoldInput(gate_holds::ANSWER);
    s.ReleaseInput(gate_holds::ANSWER);
    EXPECT_FALSE(s.GetTouchAllowedState());
    EXPECT_EQ(s.DumpState()["gateHolds"], nlohmann::json::array({"new dialog"}));
    engine_->RunFrames(110);
    EXPECT_EQ(reports(), 0);
    engine_->RunFrames(20);
    EXPECT_EQ(reports(), 1);
    Tap(*s.CellScreenCentre(0, 1));
    EXPECT_EQ(s.GetPuzzle().selectedSlot, -1);
    engine_->RunFrames(200);
    EXPECT_EQ(reports(), 1);
    s.ReleaseInput("new dialog");
    EXPECT_EQ(s.DumpState()["gateHolds"], nlohmann::json::array());
    Tap(*s.CellScreenCentre(0, 1));
    EXPECT_NE(s.GetPuzzle().selectedSlot, -1);
}

TEST_F(GameSceneTest, ALevelLoadedAgainPaintsNoArtAgain) {
    Open(0, 1);
    const size_t painted = PanelPaintCount();
    // The same level again, in the same run of the engine and in a new one.
    engine_->LoadScene("GameScene");
    engine_->RunFrames(5);
    ASSERT_NE(GameScene::Inst.Get(), nullptr);
    EXPECT_EQ(PanelPaintCount(), painted);
    TearDown();
    Open(0, 1);
    EXPECT_EQ(PanelPaintCount(), painted);
    ASSERT_TRUE(Scene().boardBackground);
    // On another screen the board and cards are drawn at other sizes, so they are painted anew.
    TearDown();
    Open(0, 1, 1080, 2400, 420.0f);
    EXPECT_GT(PanelPaintCount(), painted);
}

TEST_F(GameSceneTest, SecondControllerDestroysItself) {
    Open(0, 0);
    GameScene* first = GameScene::Inst.Get();
    engine::Object& copy = engine_->CreateObject("GameScene copy");
    copy.Add<GameScene>(GameSceneLayout{});
    const engine::ObjectRef ref = copy.Ref();
    engine_->RunFrames(1);
    EXPECT_EQ(GameScene::Inst.Get(), first);
    EXPECT_FALSE(ref);
}

TEST_F(GameSceneTest, NineSequencesOfLengthFiveMakeThreeFrames) {
    Open(0, 0);
    GameScene& s = Scene();
    const int32_t before = s.GetFrameCount();
    const std::vector<std::string> group = {"11111", "22222", "33333", "44444", "55555",
                                            "66666", "77777", "88888", "99999"};
    for (int32_t k = 0; k < 3; ++k) {
        s.CreateSequenceFrame(s.GetFrameCount(), 5, Puzzle::SliceSequences(group, k * 4, 4));
    }
    engine_->RunFrames(1);
    const std::vector<FrameSetup*> frames = s.Frames();
    ASSERT_EQ(static_cast<int32_t>(frames.size()), before + 3);
    const int shownPerFrame[] = {4, 4, 1};
    for (int k = 0; k < 3; ++k) {
        FrameSetup* frame = frames[static_cast<size_t>(before + k)];
        EXPECT_EQ(frame->GetLength(), 5);
        EXPECT_EQ(frame->GetNum(), before + k);
        EXPECT_FLOAT_EQ(frame->Owner().Ui()->Size().x, 140.0f);
        EXPECT_FLOAT_EQ(frame->Owner().Ui()->Size().y, 240.0f);
        EXPECT_FLOAT_EQ(frame->grid->CellSize().x, 120.0f);
        int shown = 0;
        for (BtnInside* btn : frame->btnLst) {
            if (btn->IsShown()) {
                ++shown;
                EXPECT_FLOAT_EQ(btn->imgDash->Owner().Scale().x * btn->imgDash->Width(), 120.0f);
                EXPECT_FALSE(btn->GetDetectedState());
                EXPECT_FALSE(btn->DashShown());
            }
        }
        EXPECT_EQ(shown, shownPerFrame[k]);
        // Only the first card of the length names it, legible at rest and highlighted.
        EXPECT_EQ(frame->firstOfLength, k == 0);
        EXPECT_EQ(frame->caption->Owner().IsShownInTree(), k == 0);
        for (const bool highlighted : {false, true}) {
            frame->ShowHighlight(highlighted);
            const Rgba card = CardShownColor(highlighted);
            EXPECT_GE(ContrastRatio(ShownOver(frame->caption->Color(), card), card), 4.0f);
        }
    }
    // Highlighted, the three read as one group: one ring, drawn by the last card around all
    // three, and every card in the highlight's colour.
    s.HighlightFramesOfLength(5);
    engine_->RunFrames(1);
    const engine::Rect firstCard = frames[static_cast<size_t>(before)]->Owner().Ui()->ScreenRect();
    const engine::Rect lastCard =
        frames[static_cast<size_t>(before + 2)]->Owner().Ui()->ScreenRect();
    for (int k = 0; k < 3; ++k) {
        FrameSetup* frame = frames[static_cast<size_t>(before + k)];
        EXPECT_EQ(frame->background->Color(), Common::bgHighLightColor);
        EXPECT_EQ(frame->ring->Owner().IsShownInTree(), k == 2);
    }
    const engine::Rect ring =
        frames[static_cast<size_t>(before + 2)]->ring->Owner().Ui()->ScreenRect();
    EXPECT_NEAR(ring.x, firstCard.x, 0.5f);
    EXPECT_NEAR(ring.x + ring.width, lastCard.x + lastCard.width, 0.5f);
    EXPECT_NEAR(ring.height, lastCard.height, 0.5f);
}

}  // namespace
}  // namespace slotwise
