/*
 * Checks where interface objects end up on screen and which of them receives a press, drag or
 * touch. Objects are placed by anchor, pivot, offset and size, or by a row or grid layout, and the
 * results are compared with positions worked out by hand. Input is queued with PushPointer or
 * PushTouch and takes effect in the frames run after it, so the tests run a frame between a press
 * and its release. Layout coordinates count up from the bottom, while pointer positions count down
 * from the top. Most tests use a 750 x 1334 screen, where both have the same unit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "tests/engine/TestOptions.h"

namespace slotwise::engine {
namespace {

// 750 x 1334 pixels: one interface unit is one pixel.
RunOptions Reference() {
    return HeadlessOptions(1, 750, 1334);
}

TEST(UiRectTest, AnchorsPivotOffsetAndScaleOnScreen) {
    RunOptions options = Reference();
    options.screenWidth = 720;
    options.screenHeight = 1280;
    Engine engine(options);
    // The height sets the scale, so the canvas stays 1334 units tall and its width becomes 720 / s
    // = 750.375 units.
    const float s = 1280.0f / 1334.0f;
    EXPECT_FLOAT_EQ(engine.UiScale(), s);
    Object& layer = engine.CreateLayer("hud");
    EXPECT_FLOAT_EQ(layer.Get<Layer>()->CanvasSize().x, 720.0f / s);
    EXPECT_FLOAT_EQ(layer.Get<Layer>()->CanvasSize().y, 1334.0f);
    Object& panel = engine.CreateUiObject("panel", layer);
    // The arguments are anchor, pivot, offset and size. The anchor is the middle of the layer's
    // top edge, so the centre of the panel lies 150 units below the top, at 1184 units or about
    // 1136 pixels from the bottom.
    panel.Ui()->Place({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -150.0f}, {700.0f, 200.0f});
    const Vec2 pivot = panel.Ui()->ScreenPivot();
    EXPECT_NEAR(pivot.x, 360.0f, 1e-3);
    EXPECT_NEAR(pivot.y, (1334.0f - 150.0f) * s, 1e-3);
    const Rect r = panel.Ui()->ScreenRect();
    EXPECT_NEAR(r.width, 700.0f * s, 1e-3);
    EXPECT_NEAR(r.height, 200.0f * s, 1e-3);

    Object& dash = engine.CreateUiObject("dash", panel);
    dash.Ui()->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 20.0f}, {50.0f, 10.0f});
    dash.SetScale(Vec2{3.0f, 1.0f});  // stretched around its pivot, its lower-left corner
    const Rect d = dash.Ui()->ScreenRect();
    // The scale multiplies the width, 50 * 3 = 150 units, but the left edge stays 10 units inside
    // the panel because the pivot lies on that edge.
    EXPECT_NEAR(d.x, r.x + 10.0f * s, 1e-3);
    EXPECT_NEAR(d.width, 150.0f * s, 1e-3);
    EXPECT_NEAR(d.height, 10.0f * s, 1e-3);

    Object& fill = engine.CreateUiObject("fill", panel);
    // With anchors on opposite corners the size is added to that of the parent: 700 - 20 = 680
    // wide and 200 - 20 = 180 high.
    fill.Ui()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fill.Ui()->SetSize({-20.0f, -20.0f});
    EXPECT_NEAR(fill.Ui()->Size().x, 680.0f, 1e-3);
    EXPECT_NEAR(fill.Ui()->Size().y, 180.0f, 1e-3);
}

// A view 500 units wide shows a row 1500 units wide, which leaves 1000 units to scroll. The
// expected offsets in the tests below build on these numbers.
class ScrollFixture : public testing::Test {
  protected:
    void SetUp() override {
        Object& layer = engine.CreateLayer("hud");
        view = &engine.CreateUiObject("scrView", layer);
        view->Ui()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 240.0f});
        view->Add<Image>(Rgba{255, 255, 255, 255});
        scroll = &view->Add<ScrollView>();
        content = &engine.CreateUiObject("scrContent", *view);
        content->Add<RowLayout>(0.0f);
        scroll->SetContent(*content);
        for (int i = 0; i < 10; ++i) {  // 10 frames of 150 units: 1500 wide
            Object& frame = engine.CreateUiObject("frame" + std::to_string(i), *content);
            frame.Ui()->SetSize({150.0f, 240.0f});
            frames.push_back(&frame);
        }
        // Lets the row and the view settle before a test reads or moves them.
        engine.RunFrames(1);
    }
    Engine engine{Reference()};
    Object* view = nullptr;
    Object* content = nullptr;
    ScrollView* scroll = nullptr;
    std::vector<Object*> frames;
};

TEST_F(ScrollFixture, RowLayoutPlacesFramesFromTheLeftAndFitsTheContent) {
    EXPECT_FLOAT_EQ(content->Ui()->Size().x, 1500.0f);
    EXPECT_FLOAT_EQ(content->Ui()->Size().y, 240.0f);
    EXPECT_FLOAT_EQ(frames[0]->Ui()->Offset().x, 75.0f);  // centre pivot, left anchor
    // Three frames lie to the left, so the centre is at 3 * 150 + 75 = 525.
    EXPECT_FLOAT_EQ(frames[3]->Ui()->Offset().x, 525.0f);
    // A hidden frame takes no room.
    frames[1]->SetShown(false);
    // No frame is run after the hiding, so the query itself has to bring the layout up to date:
    // 525 - 150 = 375.
    EXPECT_FLOAT_EQ(frames[3]->Ui()->Offset().x, 375.0f);
    EXPECT_FLOAT_EQ(content->Ui()->Size().x, 1350.0f);
}

// One value to set, the value that should be read back after clamping, and the content offset in
// units that it should lead to. Cases that name no mapping use Range, where the value is a share
// of the 1000 scrollable units.
struct ScrollCase {
    float value;
    float expectedValue;
    float expectedOffset;
    ScrollValueMapping mapping = ScrollValueMapping::Range;
};

class ScrollValue : public ScrollFixture, public testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollValue, SetsTheContentOffset) {
    // The mapping comes first because the value set next is interpreted through it.
    scroll->SetValueMapping(GetParam().mapping);
    scroll->SetScrollbarValue(GetParam().value);
    EXPECT_FLOAT_EQ(scroll->ScrollbarValue(), GetParam().expectedValue);
    EXPECT_FLOAT_EQ(scroll->ContentOffset(), GetParam().expectedOffset);
    // The handle always spans the scrollable range.
    EXPECT_FLOAT_EQ(scroll->HandlePosition(), GetParam().expectedOffset / 1000.0f);
    // The content's left edge moved left by the offset.
    EXPECT_NEAR(content->Ui()->ScreenRect().x,
                view->Ui()->ScreenRect().x - GetParam().expectedOffset, 1e-3);
}

// In Range, 1.7 is clamped to 1. In LeftEdge, 0.9 asks for 0.9 * 1500 = 1350 units, is held at
// 1000 and so reads back as 1000 / 1500, about 0.667, although the handle is then at its end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollValue,
    testing::Values(ScrollCase{0.0f, 0.0f, 0.0f}, ScrollCase{0.5f, 0.5f, 500.0f},
                    ScrollCase{1.0f, 1.0f, 1000.0f}, ScrollCase{1.7f, 1.0f, 1000.0f},
                    ScrollCase{-1.0f, 0.0f, 0.0f},
                    // The value as the left edge's share of 1500 units:
                    // 0.4 brings content x 600 to the view's left edge; past
                    // 1000 the content cannot scroll.
                    ScrollCase{0.4f, 0.4f, 600.0f, ScrollValueMapping::LeftEdge},
                    ScrollCase{0.9f, 1000.0f / 1500.0f, 1000.0f, ScrollValueMapping::LeftEdge},
                    ScrollCase{0.0f, 0.0f, 0.0f, ScrollValueMapping::LeftEdge}));

TEST_F(ScrollFixture, ContentNarrowerThanTheViewReadsZero) {
    // Three frames stay shown, 450 units in a view of 500. With nothing to scroll, the 0.8 set
    // below has to read back as 0 and leave the content in place.
    for (size_t i = 3; i < frames.size(); ++i) {
        frames[i]->SetShown(false);
    }
    scroll->SetScrollbarValue(0.8f);
    EXPECT_FLOAT_EQ(scroll->ScrollbarValue(), 0.0f);
    EXPECT_FLOAT_EQ(scroll->ContentOffset(), 0.0f);
}

TEST_F(ScrollFixture, DragMovesTheContentAndInertiaCarriesOn) {
    // The view's centre is the screen's centre: (375, 667) in top-left pixels.
    engine.PushPointer(PointerAction::Down, {600.0f, 667.0f});
    engine.RunFrames(1);
    // Ten moves of 20 pixels, one in each frame, take the pointer from 600 to 400. The content
    // follows one to one, hence the offset of 200.
    for (int i = 1; i <= 10; ++i) {
        engine.PushPointer(PointerAction::Move, {600.0f - 20.0f * static_cast<float>(i), 667.0f});
        engine.RunFrames(1);
    }
    EXPECT_NEAR(scroll->ContentOffset(), 200.0f, 1e-3);
    // The release is at the position of the last move, so it adds no distance of its own. What the
    // content travels afterwards comes from inertia.
    engine.PushPointer(PointerAction::Up, {400.0f, 667.0f});
    engine.RunFrames(1);
    const float atRelease = scroll->ContentOffset();
    engine.RunFrames(30);
    EXPECT_GT(scroll->ContentOffset(), atRelease + 50.0f);
    EXPECT_LE(scroll->ContentOffset(), 1000.0f);
    // Ten seconds are enough for the motion to die out, and Moving has to report that it did.
    engine.RunFrames(600);
    EXPECT_FALSE(scroll->Moving());
}

// With snapping, flings of every strength come to rest with a frame's left edge at the view's
// left edge (a multiple of 150 here), ahead of where they were let go, or at the content's end.
TEST_F(ScrollFixture, AFlingComesToRestOnAFrameEdge) {
    scroll->SetSnapToChildren(true);
    // Eight moves of these sizes drag the content by 48, 104, 160 and 280 units. None of these is
    // a multiple of 150, so the content cannot be resting on a frame edge merely because the drag
    // ended there.
    for (const float step : {6.0f, 13.0f, 20.0f, 35.0f}) {
        SCOPED_TRACE(step);
        // The same view serves all four flings, so each one starts again from the left end.
        scroll->SetScrollbarValue(0.0f);
        engine.PushPointer(PointerAction::Down, {600.0f, 667.0f});
        engine.RunFrames(1);
        for (int i = 1; i <= 8; ++i) {
            engine.PushPointer(PointerAction::Move,
                               {600.0f - step * static_cast<float>(i), 667.0f});
            engine.RunFrames(1);
        }
        engine.PushPointer(PointerAction::Up, {600.0f - step * 8.0f, 667.0f});
        engine.RunFrames(1);
        const float atRelease = scroll->ContentOffset();
        engine.RunFrames(600);
        ASSERT_FALSE(scroll->Moving());
        const float rest = scroll->ContentOffset();
        EXPECT_GE(rest, atRelease);
        // std::remainder measures to the nearest multiple on either side, so a rest at 449.995
        // gives -0.005 and passes, where fmod would give 149.995. The end needs its own check
        // because 1000 is not a multiple of 150.
        EXPECT_TRUE(std::fabs(std::remainder(rest, 150.0f)) < 0.01f ||
                    std::fabs(rest - 1000.0f) < 0.01f)
            << rest;
    }
}

TEST(GridLayoutTest, CellsRowByRowFromTheUpperLeft) {
    Engine engine(Reference());
    Object& layer = engine.CreateLayer("hud");
    Object& frame = engine.CreateUiObject("frame", layer);
    frame.Ui()->Place({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {100.0f, 240.0f});
    // The arguments are cell size, gap and padding. Padding of 10 on both sides leaves 100 - 20 =
    // 80 units for cells.
    GridLayout& grid = frame.Add<GridLayout>(Vec2{80.0f, 50.0f}, Vec2{0.0f, 5.0f},
                                             Rect{10.0f, 10.0f, 10.0f, 10.0f});
    std::vector<Object*> cells;
    for (int i = 0; i < 4; ++i) {
        cells.push_back(&engine.CreateUiObject("b" + std::to_string(i), frame));
    }
    // One column: 100 units hold one 80-unit cell.
    EXPECT_FLOAT_EQ(cells[0]->Ui()->Size().x, 80.0f);
    EXPECT_FLOAT_EQ(cells[2]->Ui()->LocalRect().x, 10.0f);
    // The third cell is two rows down, each row taking 50 units plus a gap of 5. Its lower edge is
    // at 1334 - 10 - 110 - 50 = 1164, counted from the bottom.
    EXPECT_FLOAT_EQ(cells[2]->Ui()->LocalRect().y, 1334.0f - 10.0f - 2 * 55.0f - 50.0f);
    grid.SetCellSize({40.0f, 50.0f});  // now two columns
    // Two cells of 40 fill the 80 units, so the second one moves up beside the first, at 10 + 40 =
    // 50.
    EXPECT_FLOAT_EQ(cells[1]->Ui()->LocalRect().x, 50.0f);
    EXPECT_FLOAT_EQ(cells[1]->Ui()->LocalRect().y, cells[0]->Ui()->LocalRect().y);
    EXPECT_FLOAT_EQ(cells[1]->Ui()->Size().x, 40.0f);
}

TEST(GridLayoutTest, ADecorationThatIgnoresTheLayoutKeepsItsPlaceAndTakesNoCell) {
    Engine engine(Reference());
    Object& layer = engine.CreateLayer("hud");
    Object& frame = engine.CreateUiObject("frame", layer);
    frame.Ui()->Place({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {100.0f, 240.0f});
    frame.Add<GridLayout>(Vec2{80.0f, 50.0f}, Vec2{0.0f, 0.0f}, Rect{10.0f, 30.0f, 10.0f, 0.0f});
    Object& caption = engine.CreateUiObject("caption", frame);
    caption.Ui()->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -4.0f}, {90.0f, 24.0f});
    // The caption is the first child of the frame. Without this flag it would take the first cell
    // and its 80 x 50 size, and push the button down a row.
    caption.Ui()->SetIgnoresLayout(true);
    Object& first = engine.CreateUiObject("b0", frame);
    EXPECT_FLOAT_EQ(caption.Ui()->Size().x, 90.0f);
    // The caption hangs 4 units below the top and is 24 high, so its lower edge is at 1306, within
    // the 30 units of top padding.
    EXPECT_FLOAT_EQ(caption.Ui()->LocalRect().y, 1334.0f - 4.0f - 24.0f);
    // The first button still takes the first cell, below the top padding.
    EXPECT_FLOAT_EQ(first.Ui()->LocalRect().y, 1334.0f - 30.0f - 50.0f);
}

class PressFixture : public testing::Test {
  protected:
    // The centre is measured from the parent's lower-left corner. The listener keeps a reference
    // to the caller's counter, so that counter has to exist for as long as the button can still be
    // clicked.
    Object& MakeButton(Object& parent, const char* name, Vec2 centre, Vec2 size, int& clicks) {
        Object& b = engine.CreateUiObject(name, parent);
        b.Ui()->Place({0.0f, 0.0f}, {0.5f, 0.5f}, centre, size);
        b.Add<Image>(Rgba{255, 255, 255, 255});
        b.Add<Button>().AddClickListener([&clicks] { ++clicks; });
        return b;
    }
    // Top-left pixels, as a script gives them; at the reference size units are pixels.
    void Tap(float x, float y) {
        engine.PushPointer(PointerAction::Down, {x, y});
        // A frame between the two events lets the press be handled before the release arrives.
        engine.RunFrames(1);
        engine.PushPointer(PointerAction::Up, {x, y});
        engine.RunFrames(1);
    }
    Engine engine{Reference()};
};

TEST_F(PressFixture, TheTopMostElementTakesThePress) {
    int lowClicks = 0;
    int highClicks = 0;
    int childClicks = 0;
    // The second argument orders the layers, and the dialog with 5 lies in front of the hud with
    // 0.
    Object& hud = engine.CreateLayer("hud", 0);
    Object& dialog = engine.CreateLayer("dialog", 5);
    MakeButton(hud, "low", {375.0f, 667.0f}, {300.0f, 300.0f}, lowClicks);
    Object& high = MakeButton(dialog, "high", {375.0f, 667.0f}, {200.0f, 200.0f}, highClicks);
    engine.RunFrames(1);
    Tap(375.0f, 667.0f);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
    // The upper button ends at 375 + 100 = 475 and the lower one at 375 + 150 = 525, so x = 495
    // touches only the lower one.
    Tap(375.0f + 120.0f, 667.0f);  // outside the upper button, inside the lower one
    EXPECT_EQ(lowClicks, 1);
    // A later sibling is drawn over an earlier one.
    MakeButton(high, "child", {100.0f, 100.0f}, {50.0f, 50.0f}, childClicks);
    engine.RunFrames(1);
    Tap(375.0f, 667.0f);
    EXPECT_EQ(childClicks, 1);
    // The child lies on the middle of the upper button, and its click must not count for the
    // parent as well.
    EXPECT_EQ(highClicks, 1);
    // A hidden layer takes nothing.
    dialog.SetShown(false);
    Tap(375.0f, 667.0f);
    EXPECT_EQ(lowClicks, 2);
}

TEST_F(PressFixture, OverUiQueryAndPressesThatNeverReachTheWorld) {
    // Counts the presses that get through the interface to the world object behind it.
    struct Presses : Component {
        void OnPress(const PressEvent&) override { ++count; }
        int count = 0;
    };
    int clicks = 0;
    Object& hud = engine.CreateLayer("hud");
    MakeButton(hud, "btn", {375.0f, 1234.0f}, {200.0f, 100.0f}, clicks);
    Object& label = engine.CreateUiObject("lbl", hud);  // labels let presses through
    label.Ui()->Place({0.0f, 0.0f}, {0.5f, 0.5f}, {375.0f, 667.0f}, {400.0f, 100.0f});
    label.Add<Label>("text");
    Object& cell = engine.CreateObject("cell");
    cell.Add<BoxCollider>(Vec2{20.0f, 20.0f});  // covers the whole screen
    Presses& presses = cell.Add<Presses>();
    engine.RunFrames(1);

    // This point counts from the bottom, as in Place. The tap on the same button further down has
    // to use y = 100 from the top.
    EXPECT_TRUE(engine.IsOverUi({375.0f, 1234.0f}));
    EXPECT_FALSE(engine.IsOverUi({375.0f, 667.0f}));
    Tap(375.0f, 100.0f);  // over the button (1334 - 1234 from the top)
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses.count, 0);
    engine.PushPointer(PointerAction::Down, {375.0f, 100.0f});
    engine.RunFrames(1);
    EXPECT_TRUE(engine.PointerOverUi());
    engine.PushPointer(PointerAction::Up, {375.0f, 100.0f});
    engine.RunFrames(1);
    engine.PushPointer(PointerAction::Down, {375.0f, 667.0f});
    engine.RunFrames(1);
    EXPECT_FALSE(engine.PointerOverUi());
    // OnPress comes with the Down event, so the count is already 1 while the pointer is still
    // held. The press went through the label, which lies at this spot.
    EXPECT_EQ(presses.count, 1);
    engine.PushPointer(PointerAction::Up, {375.0f, 667.0f});
    engine.RunFrames(1);
}

TEST_F(PressFixture, AClickNeedsTheReleaseOverTheButton) {
    int clicks = 0;
    Object& hud = engine.CreateLayer("hud");
    MakeButton(hud, "btn", {375.0f, 667.0f}, {200.0f, 100.0f}, clicks);
    engine.RunFrames(1);
    engine.PushPointer(PointerAction::Down, {375.0f, 667.0f});
    engine.RunFrames(1);
    // The button covers y from 617 to 717, so at 400 the pointer has left it before the release.
    engine.PushPointer(PointerAction::Move, {375.0f, 400.0f});
    engine.RunFrames(1);
    engine.PushPointer(PointerAction::Up, {375.0f, 400.0f});
    engine.RunFrames(1);
    EXPECT_EQ(clicks, 0);
    // The abandoned press must leave nothing behind that would block or double the next click.
    Tap(375.0f, 667.0f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PressFixture, ADragOnAButtonInsideAScrollViewScrollsInsteadOfClicking) {
    int clicks = 0;
    Object& hud = engine.CreateLayer("hud");
    Object& view = engine.CreateUiObject("view", hud);
    view.Ui()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 200.0f});
    ScrollView& scroll = view.Add<ScrollView>();
    Object& content = engine.CreateUiObject("content", view);
    content.Add<RowLayout>(0.0f);
    scroll.SetContent(content);
    for (int i = 0; i < 5; ++i) {
        Object& b = engine.CreateUiObject("b" + std::to_string(i), content);
        b.Ui()->SetSize({200.0f, 200.0f});
        b.Add<Image>();
        b.Add<Button>().AddClickListener([&clicks] { ++clicks; });
    }
    engine.RunFrames(1);
    // The press lands on b1, which covers x from 375 to 575. Dragging 100 pixels to the left takes
    // b1 along, so the release at 350 is still over the same button. Only the drag itself can be
    // the reason that no click is counted.
    engine.PushPointer(PointerAction::Down, {450.0f, 667.0f});
    engine.RunFrames(1);
    engine.PushPointer(PointerAction::Move, {350.0f, 667.0f});
    engine.RunFrames(1);
    engine.PushPointer(PointerAction::Up, {350.0f, 667.0f});
    engine.RunFrames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(scroll.ContentOffset(), 90.0f);
}

}  // namespace
}  // namespace slotwise::engine

namespace slotwise::engine {
namespace {

// One button, centred and 300 units square, carries both counters: presses goes up when the
// pointer goes down on it, clicks when a press is completed.
class TouchTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(engine.Open("test"));
        Object& hud = engine.CreateLayer("hud");
        Object& b = engine.CreateUiObject("btn", hud);
        b.Ui()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 300.0f});
        b.Add<Image>();
        b.Add<Button>().AddClickListener([this] { ++clicks; });
        struct Presses : Component {
            explicit Presses(int& n) : count(n) {}
            void OnPress(const PressEvent&) override { ++count; }
            int& count;
        };
        b.Add<Presses>(presses);
        engine.RunFrames(1);
    }
    Engine engine{Reference()};
    int clicks = 0;
    int presses = 0;
};

TEST_F(TouchTest, ATouchIsOnePressNotAlsoItsMouseEvent) {
    engine.PushTouch(PointerAction::Down, {375.0f, 667.0f}, 3, true);
    engine.RunFrames(1);
    // A finger shows up in the same pointer state as a mouse, so code that reads the pointer needs
    // no separate path for touch.
    EXPECT_TRUE(engine.Pointer().PointerWentDown());
    EXPECT_EQ(presses, 1);
    engine.PushTouch(PointerAction::Up, {375.0f, 667.0f}, 3, true);
    engine.RunFrames(1);
    EXPECT_EQ(clicks, 1);
    // The release completes the click but must not be counted as a second press.
    EXPECT_EQ(presses, 1);
}

// A mouse that moves while a finger holds the pointer moves nothing: the finger's press still
// ends on its button.
TEST_F(TouchTest, AMouseMovingWhileAFingerHoldsMovesNothing) {
    engine.PushTouch(PointerAction::Down, {375.0f, 667.0f}, 1);
    engine.RunFrames(1);
    const Vec2 held = engine.Pointer().PointerPosition();
    // This position is far outside the button. If the mouse could move the pointer now, the press
    // would no longer belong to the place where the finger is.
    engine.PushPointer(PointerAction::Move, {10.0f, 10.0f});
    engine.RunFrames(1);
    EXPECT_TRUE(engine.Pointer().PointerHeld());
    EXPECT_EQ(engine.Pointer().PointerPosition(), held);
    engine.PushTouch(PointerAction::Up, {375.0f, 667.0f}, 1);
    engine.RunFrames(1);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchTest, OnlyTheFirstFingerIsThePointer) {
    engine.PushTouch(PointerAction::Down, {375.0f, 667.0f}, 1);
    // Both fingers go down before a frame runs, so the order of the events decides which one
    // becomes the pointer.
    engine.PushTouch(PointerAction::Down, {10.0f, 10.0f}, 2);
    engine.RunFrames(1);
    engine.PushTouch(PointerAction::Up, {10.0f, 10.0f}, 2);
    engine.RunFrames(1);
    // Lifting the second finger must not end the press of the first, so there is no click until
    // finger 1 goes up.
    EXPECT_TRUE(engine.Pointer().PointerHeld());
    EXPECT_EQ(clicks, 0);
    engine.PushTouch(PointerAction::Up, {375.0f, 667.0f}, 1);
    engine.RunFrames(1);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace slotwise::engine

namespace slotwise::engine {
namespace {

// A geometry query while the layout is out of date lays out only the branch that places the
// object asked about; what it answers must be what the whole pass gives. A row that fits its
// width holds grids of buttons; frames and buttons are added between queries, as a panel is
// built.
TEST(LayoutQueries, ABranchLaidOutForAQueryMatchesTheWholePass) {
    Engine engine{HeadlessOptions(2, 720, 1280)};
    Object& layer = engine.CreateLayer("layer");
    Object& content = engine.CreateUiObject("content", layer);
    content.Ui()->Place({0.0f, 1.0f}, {0.0f, 1.0f}, {10.0f, -100.0f}, {0.0f, 300.0f});
    content.Add<RowLayout>(8.0f, Rect{5.0f, 6.0f, 5.0f, 0.0f}, true);
    std::vector<Object*> buttons;
    for (int frame = 0; frame < 4; ++frame) {
        Object& f = engine.CreateUiObject("frame" + std::to_string(frame), content);
        // The frames are 120, 150, 180 and 210 units wide. Less 20 of padding, the widest has 190
        // left, too little for two cells of 100, so each grid is a single column.
        f.Ui()->SetSize({120.0f + 30.0f * static_cast<float>(frame), 280.0f});
        f.Add<GridLayout>(Vec2{100.0f, 50.0f}, Vec2{0.0f, 6.0f}, Rect{10.0f, 12.0f, 10.0f, 0.0f});
        // Asked right after a frame was added, while the layout is out of date. The full pass that
        // follows has to arrive at the same width.
        const float widthWithFrame = content.Ui()->Size().x;
        engine.UpdateLayout();
        EXPECT_EQ(widthWithFrame, content.Ui()->Size().x);
        // The full pass has just settled everything. Marking the layout as out of date again makes
        // the next query work out its own branch and not read finished results.
        engine.MarkLayoutDirty();
        for (int b = 0; b < 4; ++b) {
            Object& button = engine.CreateUiObject("b", f);
            // The grid replaces this size with its 100 x 50 cell. A query that left out the grid
            // would place the dash by the wrong button box, and the comparison below would notice.
            button.Ui()->SetSize({10.0f, 10.0f});
            Object& dash = engine.CreateUiObject("dash", button);
            dash.Ui()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 6.0f});
            // The list holds the dash inside each button, four for each frame, so index 4 is the
            // first one of the second frame.
            buttons.push_back(&dash);
            // Asked while the layout is out of date, as a button's set-up does.
            const Rect early = dash.Ui()->ScreenRect();
            const Vec2 frameSize = f.Ui()->Size();
            engine.UpdateLayout();
            const Rect settled = dash.Ui()->ScreenRect();
            // The comparison is exact, with no tolerance: a branch laid out alone has to give the
            // very same floats as the full pass.
            EXPECT_EQ(early.x, settled.x);
            EXPECT_EQ(early.y, settled.y);
            EXPECT_EQ(early.width, settled.width);
            EXPECT_EQ(frameSize.x, f.Ui()->Size().x);
            engine.MarkLayoutDirty();
        }
    }
    // Every button sits in its own grid cell once the whole pass has run.
    engine.UpdateLayout();
    // Entries 0 and 1 are neighbouring rows of one column, so their heights differ. Entry 4 is in
    // the next frame of the row, so it differs from entry 0 in x.
    EXPECT_NE(buttons[0]->Ui()->ScreenRect().y, buttons[1]->Ui()->ScreenRect().y);
    EXPECT_NE(buttons[0]->Ui()->ScreenRect().x, buttons[4]->Ui()->ScreenRect().x);
}

}  // namespace
}  // namespace slotwise::engine
