#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/Sampling.h"
#include "tests/engine/TestOptions.h"

namespace slotwise::engine {
namespace {

RunOptions Headless(int w, int h) {
    return HeadlessOptions(3, w, h);
}

std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("slotwise_engine_" + std::to_string(::getpid()) + "_" + name);
}

// The screen's pixels, as the engine reads them back.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;
    Rgba At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Pixels inside the rectangle (top-left coordinates) that differ from colour.
    int CountOther(int x0, int y0, int x1, int y1, Rgba colour) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += At(x, y) == colour ? 0 : 1;
            }
        }
        return n;
    }
};

// Width and height from a PNG file's header (big-endian, after the signature and chunk header).
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') {
        return {0, 0};
    }
    auto be = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {be(16), be(20)};
}

constexpr Rgba BACKGROUND{10, 20, 30, 255};

class RenderTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(engine.Open("test"));
        engine.SetClearColor(BACKGROUND);
    }
    void TearDown() override {
        for (const auto& f : files) {
            std::filesystem::remove(f);
        }
    }
    // Saves a screenshot (checking the file's size) and returns the screen's pixels.
    Picture Shot(const std::string& name) {
        files.push_back(TempFile(name));
        EXPECT_TRUE(engine.SaveScreenshot(files.back()));
        EXPECT_EQ(PngSize(files.back()),
                  std::make_pair(engine.ScreenWidth(), engine.ScreenHeight()));
        Picture p;
        p.width = engine.ScreenWidth();
        p.height = engine.ScreenHeight();
        p.pixels = engine.ReadScreen();
        EXPECT_EQ(p.pixels.size(), static_cast<size_t>(p.width * p.height));
        return p;
    }
    Engine engine{Headless(360, 640)};
    std::vector<std::filesystem::path> files;
};

TEST_F(RenderTest, ScreenshotHasTheScreenSizeAndALabelDrawsPixels) {
    Object& hud = engine.CreateLayer("hud");
    Object& label = engine.CreateUiObject("lbl", hud);
    // Upper half of the screen in interface units (1334 high).
    label.Ui()->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {600.0f, 300.0f});
    Label& text = label.Add<Label>("", 80.0f, Rgba{255, 255, 255, 255});
    engine.RunFrames(1);
    const Picture empty = Shot("empty.png");
    ASSERT_EQ(empty.width, 360);
    ASSERT_EQ(empty.height, 640);
    EXPECT_EQ(empty.CountOther(0, 0, 360, 640, BACKGROUND), 0);

    text.SetText("HELLO 123");
    engine.RunFrames(1);
    const Picture shown = Shot("label.png");
    EXPECT_GT(shown.CountOther(0, 0, 360, 150, BACKGROUND), 200);
    EXPECT_EQ(shown.CountOther(0, 200, 360, 640, BACKGROUND), 0);
}

TEST_F(RenderTest, SpritesFollowTheCameraAndSortOrder) {
    const TextureRef red = engine.MakeSolidTexture("red", 100, 100, {255, 0, 0, 255});
    const TextureRef blue = engine.MakeSolidTexture("blue", 100, 100, {0, 0, 255, 255});
    Object& a = engine.CreateObject("a");
    a.Add<Sprite>(red, 10);
    Object& b = engine.CreateObject("b");
    b.Add<Sprite>(blue, 5);  // made later but drawn below
    b.SetScale(0.5f);
    a.SetScale(0.2f);
    engine.RunFrames(1);
    const Picture p = Shot("sprites.png");
    // Screen centre (180, 320): red 20 px square over a blue 50 px square.
    EXPECT_EQ(p.At(180, 320), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(p.At(180 + 15, 320), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(p.At(180 + 30, 320), BACKGROUND);
    engine.MainCamera().SetCentre({1.0f, 0.0f});  // the world moves 100 px left
    engine.RunFrames(1);
    const Picture moved = Shot("moved.png");
    EXPECT_EQ(moved.At(80, 320), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(moved.At(180, 320), BACKGROUND);
}

TEST_F(RenderTest, IdleFramesDrawNothingAndTextIsRasterisedOncePerChange) {
    Object& hud = engine.CreateLayer("hud");
    std::vector<Label*> labels;
    for (int i = 0; i < 5; ++i) {
        Object& o = engine.CreateUiObject("lbl" + std::to_string(i), hud);
        o.Ui()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 100.0f * static_cast<float>(i)},
                      {400.0f, 80.0f});
        labels.push_back(&o.Add<Label>("label " + std::to_string(i)));
    }
    engine.RunFrames(1);
    const FrameStats first = engine.Stats();
    EXPECT_EQ(first.renderedFrames, 1u);
    EXPECT_EQ(first.textRasterisations, 5u);
    engine.RunFrames(30);
    EXPECT_EQ(engine.Stats().renderedFrames, 1u);
    labels[2]->SetText("changed");
    engine.RunFrames(10);
    EXPECT_EQ(engine.Stats().renderedFrames, 2u);
    EXPECT_EQ(engine.Stats().textRasterisations, 6u);
    labels[2]->SetColor({200, 0, 0, 255});  // a colour change rasterises that label once
    labels[3]->SetText("label 3");          // the same text changes nothing
    engine.RunFrames(5);
    EXPECT_EQ(engine.Stats().renderedFrames, 3u);
    EXPECT_EQ(engine.Stats().textRasterisations, 7u);
}

// The system asks for the window again (uncovered, restored from the task bar): the next frame
// draws, though nothing of the game changed.
TEST_F(RenderTest, AWindowExposedOrRestoredIsDrawnAgain) {
    Object& hud = engine.CreateLayer("hud");
    engine.CreateUiObject("lbl", hud).Add<Label>("label");
    engine.RunFrames(3);
    const uint64_t idle = engine.Stats().renderedFrames;
    engine.RunFrames(5);
    ASSERT_EQ(engine.Stats().renderedFrames, idle);
    uint64_t expected = idle;
    for (const Uint8 windowEvent : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        engine.RunFrames(3);
        EXPECT_EQ(engine.Stats().renderedFrames, ++expected) << static_cast<int>(windowEvent);
    }
}

TEST_F(RenderTest, APulsingWorldLabelIsStretchedNotRasterisedAgain) {
    Object& cell = engine.CreateObject("cell");
    cell.Add<Sprite>(engine.MakeSolidTexture("c", 100, 100, {255, 255, 255, 255}), 10);
    Object& text = engine.CreateObject("text", &cell);
    WorldLabel& label = text.Add<WorldLabel>();
    label.SetText("7");
    label.SetSortOrder(11);
    label.SetColor({0, 0, 0, 255});
    engine.RunFrames(1);
    const uint64_t before = engine.Stats().textRasterisations;
    const uint64_t drawn = engine.Stats().renderedFrames;
    TweenScale(cell, 1.1f, 0.3f, true);
    engine.RunFrames(40);
    EXPECT_EQ(engine.Stats().textRasterisations, before);
    EXPECT_GT(engine.Stats().renderedFrames, drawn + 30);  // the pulse animates
    const Picture p = Shot("cell.png");
    EXPECT_GT(p.CountOther(160, 300, 200, 340, Rgba{255, 255, 255, 255}), 20);  // the digit
}

TEST_F(RenderTest, HiddenLayersAndClippedContentAreNotDrawn) {
    Object& hud = engine.CreateLayer("hud");
    Object& view = engine.CreateUiObject("view", hud);
    view.Ui()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f});
    ScrollView& scroll = view.Add<ScrollView>();
    scroll.SetScrollbarShown(false);
    Object& content = engine.CreateUiObject("content", view);
    content.Ui()->SetSize({2000.0f, 0.0f});
    content.Add<Image>(Rgba{0, 255, 0, 255});
    scroll.SetContent(content);
    Object& dialog = engine.CreateLayer("dialog", 3);
    Object& dim = engine.CreateUiObject("dim", dialog);
    dim.Ui()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    dim.Ui()->SetSize({0.0f, 0.0f});
    dim.Add<Image>(Rgba{255, 255, 255, 255});
    dialog.SetShown(false);
    engine.RunFrames(1);
    const Picture p = Shot("clip.png");
    const int viewPx = static_cast<int>(200.0f * 640.0f / 1334.0f);  // 95 px
    EXPECT_EQ(p.At(180, 320), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(p.At(180 + viewPx / 2 + 3, 320), BACKGROUND);
    EXPECT_EQ(p.At(5, 5), BACKGROUND);
}

// Art for a nine-slice picture, 32 x 32, cut 8 | 12 on the left and right and 10 | 6 at the
// top and bottom: each corner's pixels all differ and carry the corner's number in blue; the
// edges vary only across their length and the centre is one colour, so that stretching them
// gives rows (top and bottom) or columns (left and right) of one colour.
constexpr Insets CUT{8, 12, 10, 6};
constexpr int ART = 32;

Rgba NineSliceArt(int x, int y) {
    const int col = x < CUT.left ? 0 : x < ART - CUT.right ? 1 : 2;
    const int row = y < CUT.top ? 0 : y < ART - CUT.bottom ? 1 : 2;
    const auto u8 = [](int v) { return static_cast<uint8_t>(v); };
    if (col != 1 && row != 1) {
        return {u8(20 + x * 7), u8(20 + y * 7), u8(40 + (row * 3 + col) * 20), 255};
    }
    if (col == 1 && row == 1) {
        return {200, 210, 220, 255};
    }
    // An edge: colour by the distance across it.
    return col == 1 ? Rgba{u8(100 + y * 4), 30, 250, 255} : Rgba{30, u8(100 + x * 4), 250, 255};
}

// On a screen 667 px high one interface unit is half a pixel, so these boxes fall on whole
// pixels: drawn at w x h pixels with their top-left corner at (x, y).
void PlaceInPixels(Object& o, int x, int y, int w, int h, int screenHeight) {
    o.Ui()->Place({0.0f, 0.0f}, {0.0f, 0.0f},
                  {static_cast<float>(x) * 2.0f, static_cast<float>(screenHeight - y - h) * 2.0f},
                  {static_cast<float>(w) * 2.0f, static_cast<float>(h) * 2.0f});
}

TEST(NineSliceImage, CornersKeepTheirPixelsAtEverySizeAndEdgesStretch) {
    constexpr int SCREEN_H = 667;
    Engine engine{HeadlessOptions(3, 360, SCREEN_H)};
    ASSERT_TRUE(engine.Open("test"));
    ASSERT_FLOAT_EQ(engine.UiScale(), 0.5f);
    engine.SetClearColor(BACKGROUND);
    std::vector<Rgba> pixels;
    for (int y = 0; y < ART; ++y) {
        for (int x = 0; x < ART; ++x) {
            pixels.push_back(NineSliceArt(x, y));
        }
    }
    const TextureRef art = engine.MakeTexture("nine", ART, ART, pixels);
    Object& hud = engine.CreateLayer("hud");
    Object& box = engine.CreateUiObject("box", hud);
    Image& image = box.Add<Image>(Rgba{255, 255, 255, 255}, art);

    struct Size {
        int w, h;
    };
    const Size sizes[] = {{60, 40}, {150, 44}, {44, 120}, {200, 200}};
    // Art made at half a texture pixel per unit is drawn one to one here; at a quarter, its
    // corners are twice as large.
    for (const int scale : {1, 2}) {
        SCOPED_TRACE("corner scale " + std::to_string(scale));
        image.SetSlices(CUT, 0.5f / static_cast<float>(scale));
        std::vector<std::vector<Rgba>> firstCorners;
        for (const Size& size : sizes) {
            SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
            const int x0 = 30;
            const int y0 = 50;
            PlaceInPixels(box, x0, y0, size.w, size.h, SCREEN_H);
            engine.RunFrames(1);
            const std::vector<Rgba> screen = engine.ReadScreen();
            const auto at = [&](int x, int y) {
                return screen[static_cast<size_t>(y0 + y) * 360 + static_cast<size_t>(x0 + x)];
            };
            const int l = CUT.left * scale, r = CUT.right * scale;
            const int t = CUT.top * scale, b = CUT.bottom * scale;
            // The four corners, pixel for pixel.
            std::vector<std::vector<Rgba>> corners(4);
            const int cornerX[4] = {0, size.w - r, 0, size.w - r};
            const int cornerY[4] = {0, 0, size.h - b, size.h - b};
            const int cornerW[4] = {l, r, l, r};
            const int cornerH[4] = {t, t, b, b};
            for (int k = 0; k < 4; ++k) {
                for (int y = 0; y < cornerH[k]; ++y) {
                    for (int x = 0; x < cornerW[k]; ++x) {
                        corners[k].push_back(at(cornerX[k] + x, cornerY[k] + y));
                    }
                }
            }
            if (firstCorners.empty()) {
                firstCorners = corners;
            }
            EXPECT_EQ(corners, firstCorners);
            if (scale == 1) {
                EXPECT_EQ(at(0, 0), NineSliceArt(0, 0));
                EXPECT_EQ(at(size.w - 1, 0), NineSliceArt(ART - 1, 0));
                EXPECT_EQ(at(size.w - 1, size.h - 1), NineSliceArt(ART - 1, ART - 1));
                EXPECT_EQ(at(3, size.h - 2), NineSliceArt(3, ART - 2));
            }
            // Edges stretch along their length only, the centre keeps its colour.
            for (int x = l; x < size.w - r; ++x) {
                ASSERT_EQ(at(x, 1), at(l, 1)) << "top edge, x " << x;
                ASSERT_EQ(at(x, size.h - 1), at(l, size.h - 1)) << "bottom edge, x " << x;
            }
            for (int y = t; y < size.h - b; ++y) {
                ASSERT_EQ(at(2, y), at(2, t)) << "left edge, y " << y;
                ASSERT_EQ(at(size.w - 1, y), at(size.w - 1, t)) << "right edge, y " << y;
            }
            EXPECT_EQ(at((l + size.w - r) / 2, (t + size.h - b) / 2), (Rgba{200, 210, 220, 255}));
            // Nothing outside the box.
            EXPECT_EQ(at(-1, size.h / 2), BACKGROUND);
            EXPECT_EQ(at(size.w, size.h / 2), BACKGROUND);
            EXPECT_EQ(at(size.w / 2, -1), BACKGROUND);
            EXPECT_EQ(at(size.w / 2, size.h), BACKGROUND);
        }
    }

    // A box smaller than two corners shrinks them alike: 10 x 8 pixels take corners at half
    // their size (the height allows half), each in its place.
    image.SetSlices(CUT, 0.5f);
    PlaceInPixels(box, 30, 50, 10, 8, SCREEN_H);
    engine.RunFrames(1);
    const std::vector<Rgba> screen = engine.ReadScreen();
    const auto blue = [&](int x, int y) {
        return static_cast<int>(screen[static_cast<size_t>(50 + y) * 360 + 30 + x].b);
    };
    EXPECT_EQ(blue(0, 0), 40);  // top left: 4 x 5
    EXPECT_EQ(blue(3, 4), 40);
    EXPECT_EQ(blue(4, 0), 80);  // top right: 6 x 5
    EXPECT_EQ(blue(9, 4), 80);
    EXPECT_EQ(blue(0, 5), 160);  // bottom left: 4 x 3
    EXPECT_EQ(blue(9, 7), 200);  // bottom right
    EXPECT_EQ(screen[static_cast<size_t>(50 + 8) * 360 + 30], BACKGROUND);

    // Without insets the picture is stretched whole again: its corners grow with the box.
    image.SetSlices({}, 1.0f);
    PlaceInPixels(box, 30, 50, 64, 64, SCREEN_H);
    engine.RunFrames(1);
    const std::vector<Rgba> whole = engine.ReadScreen();
    EXPECT_EQ(whole[static_cast<size_t>(50 + 12) * 360 + 30 + 12].b, 40);
}

// Smooth drawing blends neighbouring texture pixels where a picture is enlarged; the
// nearest sampling the benchmarks compare it with draws only the picture's own colours.
TEST(Sampling, NearestSamplingForMeasurementDrawsOnlyThePicturesOwnColours) {
    constexpr int SCREEN_H = 667;
    Engine engine{HeadlessOptions(3, 360, SCREEN_H)};
    ASSERT_TRUE(engine.Open("test"));
    const Rgba black{0, 0, 0, 255};
    const Rgba white{255, 255, 255, 255};
    const TextureRef checks = engine.MakeTexture("checks", 2, 2, {black, white, white, black});
    Object& hud = engine.CreateLayer("hud");
    Object& box = engine.CreateUiObject("box", hud);
    box.Add<Image>(white, checks);
    PlaceInPixels(box, 20, 20, 40, 40, SCREEN_H);
    const auto others = [&engine] {
        const std::vector<Rgba> screen = engine.ReadScreen();
        int n = 0;
        for (int y = 20; y < 60; ++y) {
            for (int x = 20; x < 60; ++x) {
                const Rgba c = screen[static_cast<size_t>(y) * 360 + static_cast<size_t>(x)];
                n += c == (Rgba{0, 0, 0, 255}) || c == (Rgba{255, 255, 255, 255}) ? 0 : 1;
            }
        }
        return n;
    };
    engine.RunFrames(1);
    EXPECT_GT(others(), 400);
    UseNearestSamplingForMeasurement(engine, true);
    engine.RunFrames(1);
    EXPECT_EQ(others(), 0);
    UseNearestSamplingForMeasurement(engine, false);
    engine.RunFrames(1);
    EXPECT_GT(others(), 400);
}

}  // namespace
}  // namespace slotwise::engine

namespace slotwise::engine {
namespace {

// A picture's renderer copy belongs to the picture: scenes that make their art on every load
// leave the number of live renderer textures where one load puts it, and dropping the last
// user of a picture gives its copy back at once.
TEST(TextureLifetime, RendererCopiesGoWithTheirPictures) {
    Engine engine{HeadlessOptions(5, 200, 300)};
    ASSERT_TRUE(engine.Open("test"));
    engine.RegisterScene("art", [](Engine& e) {
        for (int i = 0; i < 3; ++i) {
            Object& cell = e.CreateObject("cell" + std::to_string(i));
            cell.Add<Sprite>(e.MakeSolidTexture("c", 40, 40, {200, 10, 10, 255}), 1);
        }
        Object& hud = e.CreateLayer("hud");
        Object& text = e.CreateUiObject("text", hud);
        text.Add<Label>("some text");
    });
    const size_t before = LiveTextureCount();
    engine.LoadScene("art");
    engine.RunFrames(2);
    const size_t oneLoad = LiveTextureCount();
    EXPECT_EQ(oneLoad, before + 4);  // three pictures and one text
    for (int i = 0; i < 10; ++i) {
        engine.LoadScene("art");
        engine.RunFrames(2);
    }
    EXPECT_EQ(LiveTextureCount(), oneLoad);
    Object* cell = engine.FindObject("cell0");
    ASSERT_NE(cell, nullptr);
    cell->Destroy();
    engine.RunFrames(2);
    EXPECT_EQ(LiveTextureCount(), oneLoad - 1);
}

}  // namespace
}  // namespace slotwise::engine
