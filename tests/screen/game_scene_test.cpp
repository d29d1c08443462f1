// The game screen on the real engine, headless: set-up, cell views, the panel operations, the
// board press check and the level-file error path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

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

bool BannerShown() {
    return BannerAds::Inst && BannerAds::Inst->Shown();
}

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

TEST_F(GameSceneTest, MarkAndUnmarkGoInPanelOrder) {
    Open(0, 0);
    GameScene& s = Scene();
    const int32_t first = s.GetFrameCount();
    s.CreateSequenceFrame(first, 4, {"1234", "5678", "1234"});
    s.CreateSequenceFrame(first + 1, 4, {"1234"});
    const auto used = [&] {
        std::vector<bool> out;
        for (int32_t i = first; i < first + 2; ++i) {
            for (BtnInside* btn : s.Frames()[static_cast<size_t>(i)]->btnLst) {
                if (btn->IsShown()) {
                    EXPECT_EQ(btn->GetDetectedState(), btn->DashShown());
                    out.push_back(btn->GetDetectedState());
                }
            }
        }
        return out;
    };
    // A text of another length never matches a frame of length 4.
    s.MarkSequenceUsed("123");
    EXPECT_EQ(used(), (std::vector<bool>{false, false, false, false}));
    s.MarkSequenceUsed("1234");
    EXPECT_EQ(used(), (std::vector<bool>{true, false, false, false}));
    s.MarkSequenceUsed("1234");
    EXPECT_EQ(used(), (std::vector<bool>{true, false, true, false}));
    s.MarkSequenceUsed("1234");
    EXPECT_EQ(used(), (std::vector<bool>{true, false, true, true}));
    s.MarkSequenceUsed("1234");  // no free button left: nothing changes
    EXPECT_EQ(used(), (std::vector<bool>{true, false, true, true}));
    s.UnmarkSequenceUsed("1234");
    EXPECT_EQ(used(), (std::vector<bool>{false, false, true, true}));
    s.UnmarkSequenceUsed("1234");
    EXPECT_EQ(used(), (std::vector<bool>{false, false, false, true}));
    s.UnmarkSequenceUsed("5678");  // not used: nothing changes
    EXPECT_EQ(used(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(GameSceneTest, CardsShowTheirLengthTheHighlightAndUsedSequences) {
    Open(0, 2);  // frames of lengths 3, 4, 5 and 7
    GameScene& s = Scene();
    engine_->RunFrames(1);
    s.HighlightFramesOfLength(4);
    for (FrameSetup* frame : s.Frames()) {
        SCOPED_TRACE("length " + std::to_string(frame->GetLength()));
        ASSERT_NE(frame->caption, nullptr);
        EXPECT_EQ(frame->caption->Text(), std::to_string(frame->GetLength()) + " DIGITS");
        EXPECT_EQ(frame->ring->Owner().IsShown(), frame->GetLength() == 4);
        // Every card of every width is one nine-slice picture, its corners drawn as painted
        // (one texture pixel per screen pixel), so they are never stretched.
        const engine::Rect box = frame->Owner().Ui()->ScreenRect();
        for (const engine::Image* art : {frame->background, frame->ring}) {
            EXPECT_TRUE(art->Slices().Any());
            EXPECT_FLOAT_EQ(art->TexturePixelsPerUnit(), engine_->UiScale());
            EXPECT_LT(art->Texture()->Width(), box.width);
            EXPECT_EQ(art->Texture(),
                      (art == frame->background ? s.Frames()[0]->background : s.Frames()[0]->ring)
                          ->Texture());
        }
        // The caption leaves the buttons their rows below it, inside the card.
        BtnInside* last = frame->btnLst.back();
        const engine::Rect caption = frame->caption->Owner().Ui()->ScreenRect();
        const engine::Rect first = frame->btnLst.front()->Owner().Ui()->ScreenRect();
        EXPECT_LE(first.y + first.height, caption.y + 0.5f);
        EXPECT_GE(last->Owner().Ui()->ScreenRect().y, box.y - 0.5f);
    }
    s.ClearFrameHighlights();
    for (FrameSetup* frame : s.Frames()) {
        EXPECT_FALSE(frame->ring->Owner().IsShown());
    }
    // A used sequence fades under its veil, and comes back when it is freed.
    BtnInside* btn = s.Frames()[1]->btnLst.front();
    const std::string text = btn->GetTxtStr();
    s.MarkSequenceUsed(text);
    EXPECT_TRUE(btn->imgVeil->Owner().IsShown());
    s.UnmarkSequenceUsed(text);
    EXPECT_FALSE(btn->imgVeil->Owner().IsShown());
}

TEST_F(GameSceneTest, UsedSequencesReadFadedAndStruckButLegible) {
    Open(0, 2);  // frames of lengths 3, 4, 5 and 7
    GameScene& s = Scene();
    engine_->RunFrames(1);
    const float unit = engine_->UiScale();
    for (FrameSetup* frame : s.Frames()) {
        SCOPED_TRACE("length " + std::to_string(frame->GetLength()));
        BtnInside* btn = frame->btnLst.front();
        s.MarkSequenceUsed(btn->GetTxtStr());
        ASSERT_TRUE(btn->DashShown());
        const engine::Rect button = btn->Owner().Ui()->ScreenRect();
        for (const bool highlighted : {false, true}) {
            SCOPED_TRACE(highlighted ? "highlighted" : "at rest");
            if (highlighted) {
                s.HighlightFramesOfLength(frame->GetLength());
            } else {
                s.ClearFrameHighlights();
            }
            const Rgba card = CardShownColor(highlighted);
            // The text shows dimmer than a free sequence's, and still at 4 to 1 with the card
            // (5 to 1 on a highlighted one).
            const Rgba veil = btn->imgVeil->Color();
            const float used = ContrastRatio(ShownOver(veil, btn->TxtColor()), card);
            EXPECT_GE(used, highlighted ? 5.0f : 4.0f);
            EXPECT_LT(used, ContrastRatio(btn->TxtColor(), card) * 0.7f);
            // The veil is the card's own colour: no chip of its own around the text.
            EXPECT_LT(ContrastRatio(ShownOver(veil, card), card), 1.02f);
            EXPECT_EQ(btn->imgDash->Color(), (Rgba{0, 0, 0, 255}));
        }
        // The veil keeps clear of the card's edges; the dash's widget spans the button, its
        // line a thin one with clear ends.
        const engine::Rect veil = btn->imgVeil->Owner().Ui()->ScreenRect();
        EXPECT_GE(veil.x - button.x, 4.0f * unit);
        EXPECT_GE(button.x + button.width - (veil.x + veil.width), 4.0f * unit);
        EXPECT_NEAR(btn->imgDash->Owner().Ui()->ScreenRect().width, button.width, 1.0f);
        const engine::TextureRef& dash = btn->imgDash->Texture();
        ASSERT_NE(dash, nullptr);
        EXPECT_LE(dash->Height(), 4);
        EXPECT_GE(static_cast<float>(btn->imgDash->Slices().left) / unit, 4.0f);
    }
}

TEST_F(GameSceneTest, ThePanelFadesOnlyTheEndsThatHaveMoreBeyondThem) {
    Open(0, 2);
    GameScene& s = Scene();
    for (int i = 0; i < 6; ++i) {
        s.CreateSequenceFrame(s.GetFrameCount(), 9, {"123456789"});
    }
    auto* scroll = s.ScrollViewObject()->Get<engine::ScrollView>();
    const auto alpha = [this](const char* name) {
        return engine_->FindObject(name)->Get<engine::Image>()->Color().a;
    };
    struct Case {
        float value;
        bool left;
        bool right;
    };
    for (const Case c :
         {Case{0.0f, false, true}, Case{0.5f, true, true}, Case{1.0f, true, false}}) {
        SCOPED_TRACE("scrollbar " + std::to_string(c.value));
        scroll->SetScrollbarValue(c.value);
        engine_->RunFrames(1);
        EXPECT_EQ(alpha("panelFadeLeft") == 255, c.left);
        EXPECT_EQ(alpha("panelFadeLeft") == 0, !c.left);
        EXPECT_EQ(alpha("panelFadeRight") == 255, c.right);
        EXPECT_EQ(alpha("panelFadeRight") == 0, !c.right);
    }
    // As drawn, wherever the panel stands: the outer 20 units of a faded end hide what the end
    // cuts through, no digit's strokes show there.
    const float unit = engine_->UiScale();
    const engine::Rect panel = s.ScrollViewObject()->Ui()->ScreenRect();
    const int w = engine_->ScreenWidth();
    const int h = engine_->ScreenHeight();
    for (int step = 1; step < 20; ++step) {
        scroll->SetScrollbarValue(static_cast<float>(step) / 20.0f);
        engine_->RunFrames(1);
        const std::vector<Rgba> pixels = engine_->ReadScreen();
        for (const bool left : {true, false}) {
            if (alpha(left ? "panelFadeLeft" : "panelFadeRight") < 255) {
                continue;  // nothing is cut there: the content ends at or inside that end
            }
            SCOPED_TRACE(std::string(left ? "left" : "right") + " end, scrollbar " +
                         std::to_string(step / 20.0f));
            const int x0 =
                static_cast<int>(left ? panel.x + 1.0f : panel.x + panel.width - 20.0f * unit);
            const int x1 =
                static_cast<int>(left ? panel.x + 20.0f * unit : panel.x + panel.width - 1.0f);
            const int y0 = h - static_cast<int>(panel.y + panel.height - 20.0f * unit);
            const int y1 = h - static_cast<int>(panel.y + 20.0f * unit);
            int lo = 255;
            int hi = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const Rgba p = pixels[static_cast<size_t>(y * w + x)];
                    const int luma = (p.r * 3 + p.g * 6 + p.b) / 10;
                    lo = std::min(lo, luma);
                    hi = std::max(hi, luma);
                }
            }
            EXPECT_LT(hi - lo, 24);
        }
    }
}

TEST_F(GameSceneTest, HighlightsAndScrolling) {
    Open(0, 2);  // the 7x7 board: lengths 3, 4, 5 and 7
    GameScene& s = Scene();
    ASSERT_EQ(s.GetFrameCount(), 4);
    // Wider than the panel, so that it scrolls.
    for (int i = 0; i < 3; ++i) {
        s.CreateSequenceFrame(s.GetFrameCount(), 8, {"12345678"});
    }
    s.CreateSequenceFrame(s.GetFrameCount(), 9, {"123456789"});
    engine_->RunFrames(1);
    auto* scroll = s.ScrollViewObject()->Get<engine::ScrollView>();
    const std::vector<FrameSetup*> frames = s.Frames();
    s.ScrollToFrameOfLength(7);
    EXPECT_GT(scroll->ScrollbarValue(), 0.0f);
    for (FrameSetup* frame : frames) {
        const bool lit = frame->GetLength() == 7;
        EXPECT_EQ(frame->background->Color(),
                  lit ? Common::bgHighLightColor : Common::bgNormalColor);
        for (BtnInside* btn : frame->btnLst) {  // hidden buttons too
            EXPECT_EQ(btn->TxtColor(), lit ? Common::txtHighLightColor : Common::txtNormalColor);
        }
    }
    // A length without frames leaves the scroll position and the colours alone.
    const float value = scroll->ScrollbarValue();
    s.ScrollToFrameOfLength(6);
    EXPECT_FLOAT_EQ(scroll->ScrollbarValue(), value);
    EXPECT_EQ(frames[3]->background->Color(), Common::bgHighLightColor);
    // The frame of the last length, at the content's far end, comes fully into view.
    s.ScrollToFrameOfLength(9);
    engine_->RunFrames(1);
    const engine::Rect view = s.ScrollViewObject()->Ui()->ScreenRect();
    const engine::Rect last = frames[7]->Owner().Ui()->ScreenRect();
    EXPECT_GE(last.x, view.x - 0.01f);
    EXPECT_LE(last.x + last.width, view.x + view.width + 0.01f);
    // The first frame's length scrolls fully left.
    s.ScrollToFrameOfLength(3);
    EXPECT_FLOAT_EQ(scroll->ScrollbarValue(), 0.0f);
    EXPECT_EQ(frames[0]->background->Color(), Common::bgHighLightColor);
    EXPECT_EQ(frames[3]->background->Color(), Common::bgNormalColor);
    s.ClearFrameHighlights();
    for (FrameSetup* frame : frames) {
        EXPECT_EQ(frame->background->Color(), Common::bgNormalColor);
    }
}

// Scrolling to a length brings the left edge of that length's first frame to the panel's left
// edge: not its centre, not the last frame of the length, and frame 1 as well as any later one.
TEST_F(GameSceneTest, ScrollingToALengthBringsItsFirstFrameToThePanelEdge) {
    Open(0, 2);  // frames of lengths 3, 4, 5 and 7
    GameScene& s = Scene();
    ASSERT_EQ(s.GetFrameCount(), 4);
    for (int i = 0; i < 3; ++i) {
        s.CreateSequenceFrame(s.GetFrameCount(), 8, {"12345678"});
    }
    for (int i = 0; i < 3; ++i) {
        s.CreateSequenceFrame(s.GetFrameCount(), 9, {"123456789"});
    }
    engine_->RunFrames(1);
    const std::vector<FrameSetup*> frames = s.Frames();
    struct Case {
        int32_t length;
        size_t firstFrame;
    };
    const Case cases[] = {{4, 1}, {5, 2}, {8, 4}, {7, 3}, {4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        ASSERT_EQ(frames[c.firstFrame]->GetLength(), c.length);
        s.ScrollToFrameOfLength(c.length);
        engine_->RunFrames(1);
        const engine::Rect view = s.ScrollViewObject()->Ui()->ScreenRect();
        const engine::Rect first = frames[c.firstFrame]->Owner().Ui()->ScreenRect();
        EXPECT_NEAR(first.x, view.x, 0.5f);
    }
}

TEST_F(GameSceneTest, BoardPressesSelectAndDeselect) {
    Open(0, 2);
    GameScene& s = Scene();
    const Puzzle& p = s.GetPuzzle();
    // (0, 3) lies only in the row slot 0.
    Tap(*s.CellScreenCentre(0, 3));
    EXPECT_EQ(p.selectedSlot, 0);
    EXPECT_EQ(s.CellView(0, 3)->Get<engine::Sprite>()->Texture()->Name(),
              "images/cell_selected.png");
    // Below the board, outside boardRect: the selection stays.
    Tap(engine::Vec2{s.boardRect.x + 5.0f, s.boardRect.y - 5.0f});
    EXPECT_EQ(p.selectedSlot, 0);
    // A blocked cell inside the board deselects.
    Tap(*s.CellScreenCentre(1, 1));
    EXPECT_EQ(p.selectedSlot, -1);
    EXPECT_EQ(s.CellView(0, 3)->Get<engine::Sprite>()->Texture()->Name(), "images/cell.png");
    // A closed gate makes the cells inert.
    s.HoldInput("test");
    Tap(*s.CellScreenCentre(0, 3));
    EXPECT_EQ(p.selectedSlot, -1);
}

// The slot the board's selection is on holds the cell.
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

namespace slotwise {
namespace {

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

namespace slotwise {
namespace {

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

}  // namespace
}  // namespace slotwise

namespace slotwise {
namespace {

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

}  // namespace
}  // namespace slotwise

namespace slotwise {
namespace {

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
