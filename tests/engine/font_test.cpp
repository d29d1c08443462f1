#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "tests/engine/TestOptions.h"

namespace slotwise::engine {
namespace {

// From the smallest caption on the smallest phone (about 10 px) to the title on a tall phone or a
// high-density window (about 200 px).
constexpr int SMALLEST_PIXELS = 8;
constexpr int LARGEST_PIXELS = 240;

RunOptions ShippedAssets() {
    RunOptions options = HeadlessOptions(5, 720, 1280);
    options.assetsDir = SLOTWISE_ASSETS_DIR;
    return options;
}

// Both weights of the screen font are the files shipped in the assets, they open, and their
// digits share one advance at every size text is drawn at, so answers line up in columns.
TEST(ScreenFont, ShippedFilesOpenAndDigitsShareOneAdvanceAtEverySize) {
    Engine engine(ShippedAssets());
    const std::filesystem::path fonts = std::filesystem::path(SLOTWISE_ASSETS_DIR) / "fonts";
    for (const bool bold : {false, true}) {
        const std::filesystem::path file = engine.DefaultFont(bold);
        SCOPED_TRACE(file.string());
        EXPECT_EQ(file.parent_path(), fonts);
        ASSERT_TRUE(std::filesystem::is_regular_file(file));
        std::string uneven;  // the sizes whose digits differ in advance
        for (int px = SMALLEST_PIXELS; px <= LARGEST_PIXELS; ++px) {
            const auto digits = engine.GlyphAdvances(file, px, U"0123456789");
            ASSERT_TRUE(digits.has_value()) << px << " px";
            ASSERT_GT(digits->front(), 0) << px << " px";
            if (std::count(digits->begin(), digits->end(), digits->front()) != 10) {
                uneven += " " + std::to_string(px);
            }
        }
        EXPECT_EQ(uneven, "") << "pixel sizes whose digits differ in advance";
        // The same measure tells proportional letters apart, and a missing font from a font.
        const auto letters = engine.GlyphAdvances(file, 40, U"iW");
        ASSERT_TRUE(letters.has_value());
        EXPECT_LT(letters->front(), letters->back());
        EXPECT_FALSE(engine.GlyphAdvances((fonts / "missing.ttf").string(), 40, U"0").has_value());
    }
}

// Drawn, a row of any one digit is as wide as a row of any other (no pair kerned), in both
// weights, and a label that names no font draws in the screen font.
TEST(ScreenFont, RowsOfDigitsAreDrawnOneWidth) {
    Engine engine(ShippedAssets());
    ASSERT_TRUE(engine.Open("font"));
    Object& layer = engine.CreateLayer("hud");
    std::vector<Label*> labels;
    for (int d = 0; d < 10; ++d) {
        for (const bool bold : {false, true}) {
            Object& box = engine.CreateUiObject("row", layer);
            box.Ui()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {700.0f, 60.0f});
            Label& label = box.Add<Label>(std::string(9, static_cast<char>('0' + d)), 30.0f);
            label.SetBold(bold);
            labels.push_back(&label);
        }
    }
    engine.RunFrames(1);
    for (size_t i = 2; i < labels.size(); ++i) {
        const float drawn = labels[i]->DrawnTextPixels().x;
        const float zeros = labels[i % 2]->DrawnTextPixels().x;
        EXPECT_GT(drawn, 0.0f) << labels[i]->Text();
        // One pixel for the last glyph's ink reaching past its advance.
        EXPECT_NEAR(drawn, zeros, 1.0f) << labels[i]->Text() << " bold " << (i % 2);
    }
}

}  // namespace
}  // namespace slotwise::engine
