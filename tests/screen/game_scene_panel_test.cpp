// The game screen's answer panel and board presses: marking in panel order, the cards' looks,
// the used answers, the panel's end fades, highlights, scrolling and selecting by a press.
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

}  // namespace
}  // namespace slotwise
