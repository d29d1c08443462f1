/*
 * Runs headless engines to check camera conversion, the edges of rectangles and colliders, press
 * delivery and scale tweens. An engine test builds its Engine at a fixed screen size, adds
 * objects, runs frames and then asks the engine or the object for the result. Input takes the same
 * path: a pointer event is pushed, a frame is run, and only then are the press counts and pointer
 * flags read. World positions are in units of 100 texture pixels, pointer events in screen pixels.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/engine/TestOptions.h"

namespace slotwise::engine {
namespace {

RunOptions Screen(int w, int h) {
    return HeadlessOptions(1, w, h);
}

// World is centre + (screen - size / 2) / 100, with screen pixels counted from the bottom-left.
// For 720 x 1280 and centre (1.5, -2), screen (720, 1280) gives 1.5 + 3.6 = 5.1 and -2 + 6.4 =
// 4.4.
struct CameraCase {
    int width;
    int height;
    Vec2 centre;
    Vec2 screen;
    Vec2 world;
};

class CameraConversion : public testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversion, ScreenToWorldAndBack) {
    const CameraCase& c = GetParam();
    Engine engine(Screen(c.width, c.height));
    Camera& camera = engine.MainCamera();
    // Gives the same scale at each screen size: 1280 / 100 * 0.5 = 6.4, and 1280 pixels over 12.8
    // units is 100.
    camera.SetHalfHeight(static_cast<float>(c.height) / 100.0f * 0.5f);
    camera.SetCentre(c.centre);
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 100.0f);
    const Vec2 world = camera.ScreenToWorld(c.screen);
    EXPECT_NEAR(world.x, c.world.x, 1e-4);
    EXPECT_NEAR(world.y, c.world.y, 1e-4);
    // Starts from the computed point, not the expected one, so the two conversions must undo each
    // other. The tolerance is now in pixels: an error of 1e-5 units is already 1e-3 pixels.
    const Vec2 back = camera.WorldToScreen(world);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversion,
    testing::Values(CameraCase{720, 1280, {0, 0}, {360, 640}, {0, 0}},
                    CameraCase{720, 1280, {0, 0}, {0, 0}, {-3.6f, -6.4f}},
                    CameraCase{720, 1280, {0, 0}, {57.6f, 916.38f}, {-3.024f, 2.7638f}},
                    CameraCase{720, 1280, {1.5f, -2}, {720, 1280}, {5.1f, 4.4f}},
                    CameraCase{540, 960, {0, 0}, {270, 0}, {0, -4.8f}},
                    CameraCase{1536, 2048, {10, 10}, {0, 2048}, {2.32f, 20.24f}}));

TEST(CameraTest, HalfHeightSetsPixelsPerUnit) {
    Engine engine(Screen(540, 960));
    Camera& camera = engine.MainCamera();
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 100.0f);  // the default
    // Pixels per unit is the screen height over twice the half height: 960 / 4.8 = 200.
    camera.SetHalfHeight(2.4f);
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 200.0f);
    // Zero would leave no height to divide by, so the camera keeps 2.4 and with it 200.
    camera.SetHalfHeight(0.0f);  // refused
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 200.0f);
}

TEST(ColliderTest, AnyColliderAtAWorldPoint) {
    Engine engine(Screen(720, 1280));
    const TextureRef texture = engine.MakeSolidTexture("cell", 100, 100, {255, 255, 255, 255});
    Object& cell = engine.CreateObject("cell");
    cell.Add<Sprite>(texture, 10);
    cell.Add<BoxCollider>();
    cell.SetWorldPosition({1.0f, 1.0f});
    cell.SetScale(0.5f);  // covers 0.75 .. 1.25
    engine.RunFrames(1);
    EXPECT_TRUE(engine.AnyColliderAt({1.0f, 1.0f}));
    EXPECT_TRUE(engine.AnyColliderAt({0.76f, 1.24f}));
    EXPECT_FALSE(engine.AnyColliderAt({0.7f, 1.0f}));
    EXPECT_FALSE(engine.AnyColliderAt({1.0f, 1.3f}));
    // Hiding counts at once: no frame runs between this call and the query.
    cell.SetShown(false);
    EXPECT_FALSE(engine.AnyColliderAt({1.0f, 1.0f}));
}

// An interface rectangle holds its left and lower edges but not its right and upper ones, so two
// elements side by side never both claim a point.
struct EdgeCase {
    Vec2 point;
    bool inside;
};

class RectEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(RectEdges, HoldTheLeftAndLowerEdgesOnly) {
    // Made from x, y, width and height, so the right edge is 10 + 30 = 40 and the upper one 20 +
    // 40 = 60.
    const Rect r{10.0f, 20.0f, 30.0f, 40.0f};
    EXPECT_EQ(r.Contains(GetParam().point), GetParam().inside)
        << GetParam().point.x << ", " << GetParam().point.y;
}

INSTANTIATE_TEST_SUITE_P(Cases, RectEdges,
                         testing::Values(EdgeCase{{10.0f, 20.0f}, true},    // lower-left corner
                                         EdgeCase{{10.0f, 40.0f}, true},    // left edge
                                         EdgeCase{{25.0f, 20.0f}, true},    // lower edge
                                         EdgeCase{{39.99f, 59.99f}, true},  // just inside
                                         EdgeCase{{40.0f, 40.0f}, false},   // right edge
                                         EdgeCase{{25.0f, 60.0f}, false},   // upper edge
                                         EdgeCase{{9.99f, 40.0f}, false},
                                         EdgeCase{{25.0f, 19.99f}, false}));

// A world collider holds all four of its edges; a point on the edge two cells share goes to the
// top-most of them, the later made at equal sort order.
TEST(ColliderTest, EveryEdgeCountsAndASharedEdgeGoesToTheLaterCell) {
    Engine engine(Screen(720, 1280));
    const TextureRef texture = engine.MakeSolidTexture("cell", 100, 100, {255, 255, 255, 255});
    Object& left = engine.CreateObject("left");  // covers -0.5 .. 0.5 both ways
    left.Add<Sprite>(texture, 0);
    left.Add<BoxCollider>();
    Object& right = engine.CreateObject("right");  // covers 0.5 .. 1.5 across
    right.Add<Sprite>(texture, 0);
    right.Add<BoxCollider>();
    // Moved by exactly one cell width, so the cells meet at x = 0.5. Halves are exact in a float,
    // which lets the checks below ask for points right on an edge.
    right.SetWorldPosition({1.0f, 0.0f});
    engine.RunFrames(1);
    EXPECT_EQ(engine.ColliderObjectAt({-0.5f, 0.0f}), &left);
    EXPECT_EQ(engine.ColliderObjectAt({0.0f, 0.5f}), &left);
    EXPECT_EQ(engine.ColliderObjectAt({0.0f, -0.5f}), &left);
    EXPECT_EQ(engine.ColliderObjectAt({0.5f, 0.0f}), &right);
    EXPECT_EQ(engine.ColliderObjectAt({1.5f, 0.0f}), &right);
    EXPECT_EQ(engine.ColliderObjectAt({1.51f, 0.0f}), nullptr);
    EXPECT_EQ(engine.ColliderObjectAt({0.0f, 0.51f}), nullptr);
}

TEST(ColliderTest, PressGoesToTheTopMostColliderOnly) {
    Engine engine(Screen(720, 1280));
    struct Presses : Component {
        void OnPress(const PressEvent& e) override {
            ++count;
            last = e;
        }
        int count = 0;
        PressEvent last;
    };
    const TextureRef texture = engine.MakeSolidTexture("cell", 100, 100, {255, 255, 255, 255});
    Object& low = engine.CreateObject("low");
    low.Add<Sprite>(texture, 5);
    low.Add<BoxCollider>();
    Presses& lowPresses = low.Add<Presses>();
    Object& high = engine.CreateObject("high");
    high.Add<Sprite>(texture, 10);
    high.Add<BoxCollider>();
    Presses& highPresses = high.Add<Presses>();
    engine.RunFrames(1);
    engine.PushPointer(PointerAction::Down, {360.0f, 640.0f});  // top-left pixels: the centre
    engine.RunFrames(1);
    EXPECT_TRUE(engine.Pointer().PointerWentDown());
    EXPECT_EQ(highPresses.count, 1);
    EXPECT_EQ(lowPresses.count, 0);
    EXPECT_NEAR(highPresses.last.world.x, 0.0f, 1e-5);
    engine.PushPointer(PointerAction::Up, {360.0f, 640.0f});
    engine.RunFrames(1);
    // The down flag lasts for the frame of the press and is gone a frame later; the release sets
    // its own flag.
    EXPECT_FALSE(engine.Pointer().PointerWentDown());
    EXPECT_TRUE(engine.Pointer().PointerWentUp());
}

TEST(TweenTest, YoyoPulseReturnsToItsStartingScale) {
    Engine engine(Screen(720, 1280));
    Object& cell = engine.CreateObject("cell");
    cell.SetScale(0.94f);
    TweenScale(cell, 1.1f, 0.3f, true);
    // The scale is sampled once a frame and may step over the exact top, hence the tolerance of
    // 0.01 on the peak but not on the end value.
    float peak = 0.0f;
    for (int i = 0; i < 40; ++i) {
        engine.RunFrames(1);
        peak = std::max(peak, cell.Scale().x);
    }
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_FLOAT_EQ(cell.Scale().x, 0.94f);
    EXPECT_FLOAT_EQ(cell.Scale().y, 0.94f);
    // The tween stays on the cell as a component after it ends, so Get still finds it here.
    EXPECT_FALSE(cell.Get<ScaleTween>()->Running());
}

TEST(TweenTest, ARestartedPulseDoesNotDrift) {
    Engine engine(Screen(720, 1280));
    Object& cell = engine.CreateObject("cell");
    cell.SetScale(1.0f);
    TweenScale(cell, 2.0f, 0.3f, true);
    engine.RunFrames(10);
    // A restart that took the scale of this moment as its base would return to it instead of to 1,
    // and repeated restarts would move the cell further off.
    TweenScale(cell, 2.0f, 0.3f, true);
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(cell.Scale().x, 1.0f);
}

}  // namespace
}  // namespace slotwise::engine
