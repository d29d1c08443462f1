// The window around the screen: the play area's fit rule, what a resized window shows, pointer
// input mapped through the shown frame, and a screen load taking the window's new size.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "engine/Engine.h"
#include "tests/engine/TestOptions.h"

namespace slotwise::engine {

void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
}

namespace {

struct FitCase {
    int windowWidth;
    int windowHeight;
    PixelRect area;
};

class PlayAreaFit : public testing::TestWithParam<FitCase> {};

TEST_P(PlayAreaFit, KeepsAPortraitShapeCentred) {
    const FitCase& c = GetParam();
    EXPECT_EQ(FitPlayArea(c.windowWidth, c.windowHeight), c.area);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PlayAreaFit,
    testing::Values(
        // Phone and tablet shapes, 20:9 to 3:4, are all play area.
        FitCase{540, 960, {0, 0, 540, 960}}, FitCase{1080, 2400, {0, 0, 1080, 2400}},
        FitCase{1536, 2048, {0, 0, 1536, 2048}}, FitCase{800, 1280, {0, 0, 800, 1280}},
        // Wider than 3:4: the full height, three quarters of it wide, bars left and right.
        FitCase{1280, 800, {340, 0, 600, 800}}, FitCase{1000, 1000, {125, 0, 750, 1000}},
        FitCase{2048, 1536, {448, 0, 1152, 1536}}, FitCase{1281, 800, {340, 0, 600, 800}},
        // Narrower than 20:9: the full width, bars above and below.
        FitCase{400, 1200, {0, 156, 400, 888}}, FitCase{1080, 2520, {0, 60, 1080, 2400}}));

TEST(FrameFitTest, AFrameIsScaledUniformlyIntoTheArea) {
    // A 9:16 frame in a 3:4 area: its full height, bars beside it.
    EXPECT_EQ(FitFrame(540, 960, {340, 0, 600, 800}), (PixelRect{415, 0, 450, 800}));
    // A 3:4 frame in a 9:16 area: its full width, bars above and below.
    EXPECT_EQ(FitFrame(600, 800, {0, 0, 540, 960}), (PixelRect{0, 120, 540, 720}));
    // The same shape is scaled to fill it; its own size fills it exactly.
    EXPECT_EQ(FitFrame(600, 800, {75, 0, 750, 1000}), (PixelRect{75, 0, 750, 1000}));
    EXPECT_EQ(FitFrame(750, 1000, {75, 0, 750, 1000}), (PixelRect{75, 0, 750, 1000}));
}

constexpr Rgba BACKGROUND{10, 20, 30, 255};
constexpr Rgba RED{255, 0, 0, 255};

RunOptions Windowed(int width, int height) {
    RunOptions options = HeadlessOptions(3);
    options.windowWidth = width;
    options.windowHeight = height;
    return options;
}

// A red square (100 px) in the middle of the world, and a label near the top.
void BuildPicture(Engine& e) {
    Object& square = e.CreateObject("square");
    square.Add<Sprite>(e.MakeSolidTexture("red", 100, 100, RED), 1);
    Object& hud = e.CreateLayer("hud");
    Object& label = e.CreateUiObject("title", hud);
    label.Ui()->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {600.0f, 200.0f});
    label.Add<Label>("SLOT 42", 90.0f, Rgba{255, 255, 255, 255});
}

std::unique_ptr<Engine> OpenPicture(const RunOptions& options) {
    auto engine = std::make_unique<Engine>(options);
    EXPECT_TRUE(engine->Open("window test"));
    engine->SetClearColor(BACKGROUND);
    engine->RegisterScene("Picture", BuildPicture);
    engine->LoadScene("Picture");
    engine->RunFrames(2);
    return engine;
}

Rgba At(const std::vector<Rgba>& pixels, int width, int x, int y) {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

// Pixels of the window outside frame that are not the clear colour.
int OthersBeside(const Engine& engine, const std::vector<Rgba>& pixels, const PixelRect& frame) {
    const int w = engine.GetDevice().WindowWidth();
    const int h = engine.GetDevice().WindowHeight();
    int others = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            others += !frame.Contains(x, y) && At(pixels, w, x, y) != BACKGROUND ? 1 : 0;
        }
    }
    return others;
}

// The frame's part of the window differs from the plain screen in this many pixels.
int DifferencesFrom(const std::vector<Rgba>& window, int windowWidth, const PixelRect& frame,
                    const std::vector<Rgba>& screen) {
    int differences = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            differences +=
                At(window, windowWidth, frame.x + x, frame.y + y) != At(screen, frame.width, x, y)
                    ? 1
                    : 0;
        }
    }
    return differences;
}

TEST(WindowTest, TheScreenIsShownInThePlayAreaAndLaidOutAgainAtItsNewSize) {
    const std::unique_ptr<Engine> framed = OpenPicture(Windowed(1280, 800));
    const Device& device = framed->GetDevice();
    ASSERT_EQ(framed->ScreenWidth(), 600);
    ASSERT_EQ(framed->ScreenHeight(), 800);
    // The same screen without a window around it.
    const std::unique_ptr<Engine> plain = OpenPicture(HeadlessOptions(3, 600, 800));
    const std::vector<Rgba> screen = plain->ReadScreen();
    std::vector<Rgba> window = framed->ReadScreen();
    ASSERT_EQ(window.size(), 1280u * 800u);
    EXPECT_EQ(OthersBeside(*framed, window, {340, 0, 600, 800}), 0);
    EXPECT_EQ(DifferencesFrom(window, 1280, {340, 0, 600, 800}, screen), 0);

    // Resized while the screen is busy (an action of it is due later): the same frame, scaled
    // by 1.25 into the new area, until the action has run.
    framed->FindObject("square")->After(0.05, [] {});
    ASSERT_TRUE(framed->GetDevice().RequestWindowSize(900, 1000));
    framed->RunFrames(1);
    EXPECT_EQ(device.WindowWidth(), 900);
    EXPECT_EQ(framed->ScreenWidth(), 600);
    EXPECT_EQ(device.FrameRect(), (PixelRect{75, 0, 750, 1000}));
    window = framed->ReadScreen();
    ASSERT_EQ(window.size(), 900u * 1000u);
    EXPECT_EQ(OthersBeside(*framed, window, {75, 0, 750, 1000}), 0);
    EXPECT_EQ(At(window, 900, 450, 500), RED);       // the square's middle
    EXPECT_EQ(At(window, 900, 450 + 60, 500), RED);  // 60 px out: inside the scaled square
    EXPECT_EQ(At(window, 900, 450 + 66, 500), BACKGROUND);

    // Then the open screen is laid out again at the play area's size, as a plain run of that
    // size is.
    framed->RunFrames(4);
    EXPECT_EQ(framed->ScreenWidth(), 750);
    EXPECT_EQ(framed->ScreenHeight(), 1000);
    EXPECT_FLOAT_EQ(framed->UiScale(), 1000.0f / 1334.0f);
    EXPECT_EQ(framed->MainCamera().WorldToScreen({0.0f, 0.0f}), (Vec2{375.0f, 500.0f}));
    const std::unique_ptr<Engine> plainLarger = OpenPicture(HeadlessOptions(3, 750, 1000));
    window = framed->ReadScreen();
    EXPECT_EQ(OthersBeside(*framed, window, {75, 0, 750, 1000}), 0);
    EXPECT_EQ(DifferencesFrom(window, 900, {75, 0, 750, 1000}, plainLarger->ReadScreen()), 0);
}

struct Presses : Component {
    void OnPress(const PressEvent& e) override { at.push_back(e.screen); }
    std::vector<Vec2> at;
};

TEST(WindowTest, PointerInputMapsThroughTheShownFrame) {
    Engine engine(Windowed(1280, 800));
    ASSERT_TRUE(engine.Open("window test"));
    // A collider over the whole 600 x 800 screen.
    Object& board = engine.CreateObject("board");
    board.Add<Sprite>(engine.MakeSolidTexture("white", 600, 800, {255, 255, 255, 255}), 1);
    board.Add<BoxCollider>();
    Presses& presses = board.Add<Presses>();
    engine.RunFrames(1);
    auto press = [&engine](Vec2 window, bool touch) {
        const auto action = [&](PointerAction a) {
            touch ? engine.PushTouch(a, window) : engine.PushPointer(a, window);
        };
        action(PointerAction::Down);
        engine.RunFrames(1);
        action(PointerAction::Up);
        engine.RunFrames(1);
    };
    // The screen point (100, 200) from the bottom-left is window pixel (440, 600).
    press({440.0f, 600.0f}, false);
    press({440.0f, 600.0f}, true);
    ASSERT_EQ(presses.at.size(), 2u);
    EXPECT_EQ(presses.at[0], (Vec2{100.0f, 200.0f}));
    EXPECT_EQ(presses.at[1], (Vec2{100.0f, 200.0f}));
    // Presses that start beside the frame are no presses, by mouse or by finger.
    press({339.0f, 600.0f}, false);
    press({940.0f, 10.0f}, true);
    EXPECT_EQ(presses.at.size(), 2u);
    EXPECT_FALSE(engine.Pointer().PointerWentUp());
    // A drag that leaves the frame goes on being mapped, and ends where it is released.
    engine.PushPointer(PointerAction::Down, {440.0f, 600.0f});
    engine.RunFrames(1);
    engine.PushPointer(PointerAction::Move, {20.0f, 700.0f});
    engine.RunFrames(1);
    EXPECT_TRUE(engine.Pointer().PointerHeld());
    EXPECT_EQ(engine.Pointer().PointerPosition(), (Vec2{-320.0f, 100.0f}));
    engine.PushPointer(PointerAction::Up, {20.0f, 700.0f});
    engine.RunFrames(1);
    EXPECT_TRUE(engine.Pointer().PointerWentUp());
    EXPECT_EQ(presses.at.size(), 3u);

    // After a resize (a script's, through the window's size event) the frame is 1.25 times as
    // large at (75, 0): the same screen point is window pixel (200, 750).
    ASSERT_EQ(engine.RunScriptText("resize 900 1000\ntap 200 750\ntap 74 750\n", "test"), 0);
    ASSERT_EQ(presses.at.size(), 4u);
    EXPECT_EQ(presses.at[3], (Vec2{100.0f, 200.0f}));
}

TEST(WindowTest, OnlyARunWithAWindowCanResizeIt) {
    Engine plain(HeadlessOptions(3, 600, 800));
    ASSERT_TRUE(plain.Open("window test"));
    EXPECT_FALSE(plain.GetDevice().Framed());
    EXPECT_EQ(plain.RunScriptText("resize 900 1000\n", "test"), 2);
    Engine framed(Windowed(1280, 800));
    ASSERT_TRUE(framed.Open("window test"));
    // Sides out of range, or taps beyond the window the resize leaves, are malformed.
    EXPECT_EQ(framed.RunScriptText("resize 20 1000\n", "test"), 2);
    EXPECT_EQ(framed.RunScriptText("resize 900 1000\ntap 1000 10\n", "test"), 2);
    EXPECT_EQ(framed.RunScriptText("tap 1000 10\nresize 900 1000\n", "test"), 0);
}

}  // namespace
}  // namespace slotwise::engine
