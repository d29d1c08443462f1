#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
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
