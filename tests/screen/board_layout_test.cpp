/*
 * Checks the arithmetic that places the board, with expected pixels fed through tables of cases.
 * The chain runs from the panel's centre to the board's top, from there to the cell centres, and
 * from three corner centres to the frame drawn around them; the space left below then decides
 * whether a banner fits. The phone figures recur along it: a top of 1017.18 leads to the 210.78
 * left over and to the rectangle used for presses. Separate tables cover sizes that grow with a
 * length and object names that carry a cell's row and column.
 */
#include "screen/BoardLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace slotwise {
namespace {

constexpr float TOL = 0.01f;

// Phone7x7 shows how the figures hang together. The board takes 705.6 of 720 pixels, so the step
// is 705.6 / 7 = 100.8. With y growing upwards, the first row's centre is one step below top,
// 1017.18 - 100.8 = 916.38, and the last is six steps lower, 311.58.
struct LayoutCase {
    const char* name;
    float screenW;
    float screenH;
    int32_t rows;
    int32_t cols;
    float top;
    // When a board shrinks, its upper edge stays where the larger step would put it, half that
    // step below top: for Tall12x8Shrinks 750 - 29.4 = 720.6, and 12 rows of 49.3929 reach from
    // there down to 127.8855.
    float cellSize;
    float row0Y;
    float lastRowY;
    float col0X;
    float col1X;
    // One step below the last row's centre, so half a step under the board's edge: 311.58 - 100.8
    // = 210.78.
    float leftoverY;
    RectF boardRect;
    // The drawn frame is 0.6 of a step larger than the board in both directions: 705.6 + 60.48 =
    // 766.08.
    float bgWidth;
    float bgHeight;
    float bgCentreY;
};

// Hand-checked layouts: a 7x7 board sets the step for every smaller board, a taller board sets
// its own, and a board that would run into the bottom bar shrinks.
const LayoutCase LAYOUTS[] = {
    {"Phone7x7",
     720,
     1280,
     7,
     7,
     1017.18f,
     100.8f,
     916.38f,
     311.58f,
     57.6f,
     158.4f,
     210.78f,
     {7.2f, 261.18f, 705.6f, 705.6f},
     766.08f,
     766.08f,
     613.98f},
    {"Phone5x5KeepsStep",
     720,
     1280,
     5,
     5,
     1017.18f,
     100.8f,
     916.38f,
     513.18f,
     158.4f,
     259.2f,
     412.38f,
     {108.0f, 462.78f, 504.0f, 504.0f},
     564.48f,
     564.48f,
     714.78f},
    {"Phone10x8",
     720,
     1280,
     10,
     8,
     1017.18f,
     70.56f,
     946.62f,
     311.58f,
     113.04f,
     183.6f,
     241.02f,
     {77.76f, 276.3f, 564.48f, 705.6f},
     606.816f,
     747.936f,
     629.1f},
    {"TabletShrinks",
     1536,
     2048,
     7,
     7,
     1703.49f,
     181.485f,
     1505.228f,
     416.319f,
     223.546f,
     405.03f,
     234.834f,
     {132.803f, 325.577f, 1270.393f, 1270.393f},
     1379.284f,
     1379.284f,
     960.773f},
    {"LowTopShrinks",
     720,
     1280,
     7,
     7,
     600.0f,
     54.245f,
     522.478f,
     197.008f,
     197.265f,
     251.51f,
     142.763f,
     {170.143f, 169.885f, 379.715f, 379.715f},
     412.262f,
     412.262f,
     359.743f},
    // Boards that are not square: the rows decide whether the board fits above the bottom bar,
    // the longer side the step. Twelve rows of the width's step do not fit below a top at 750,
    // so the board shrinks to fill the room exactly (592.71 pixels)...
    {"Tall12x8Shrinks",
     720,
     1280,
     12,
     8,
     750.0f,
     49.3929f,
     695.9036f,
     152.5819f,
     187.1249f,
     236.5178f,
     103.1890f,
     {162.4285f, 127.8855f, 395.1430f, 592.7145f},
     424.7788f,
     622.3503f,
     424.2427f},
    // ... while six rows under twelve columns fit with room to spare and keep the width's step.
    {"Wide6x12KeepsStep",
     720,
     1280,
     6,
     12,
     750.0f,
     58.8f,
     691.2f,
     397.2f,
     36.6f,
     95.4f,
     338.4f,
     {7.2f, 367.8f, 705.6f, 352.8f},
     740.88f,
     388.08f,
     544.2f},
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, CellsAndBoardFrame) {
    const LayoutCase& c = GetParam();
    const CellLayout l = ComputeCellLayout(c.screenW, c.screenH, c.rows, c.cols, c.top);
    // Fatal checks, because the calls to At below rely on a grid of this size.
    ASSERT_EQ(l.centres.Rows(), c.rows);
    ASSERT_EQ(l.centres.Cols(), c.cols);
    EXPECT_NEAR(l.cellSize, c.cellSize, TOL);
    EXPECT_NEAR(l.centres.At(0, 0).y, c.row0Y, TOL);
    EXPECT_NEAR(l.centres.At(c.rows - 1, 0).y, c.lastRowY, TOL);
    EXPECT_NEAR(l.centres.At(0, 0).x, c.col0X, TOL);
    EXPECT_NEAR(l.centres.At(0, 1).x, c.col1X, TOL);
    EXPECT_NEAR(l.leftoverY, c.leftoverY, TOL);
    // Every row shares its centre line and every column its x; steps are cellSize apart.
    for (int32_t r = 0; r < c.rows; ++r) {
        for (int32_t col = 0; col < c.cols; ++col) {
            // The expected value adds computed steps to a rounded table figure, so the tolerance
            // is wider than TOL.
            EXPECT_NEAR(l.centres.At(r, col).x, c.col0X + col * l.cellSize, 0.02f);
            EXPECT_NEAR(l.centres.At(r, col).y, c.row0Y - r * l.cellSize, 0.02f);
        }
    }
    // The board stands centred across the screen.
    EXPECT_NEAR(l.centres.At(0, 0).x + l.centres.At(0, c.cols - 1).x, c.screenW, 0.02f);

    // Takes the computed layout, not the table's figures, so the two functions are checked as a
    // chain. In Phone7x7 the outer columns' centres are 604.8 apart, and one step more gives the
    // board's width of 705.6.
    const BoardFrame f =
        ComputeBoardFrame(c.screenW, l.cellSize, l.centres.At(0, 0), l.centres.At(0, c.cols - 1),
                          l.centres.At(c.rows - 1, 0));
    EXPECT_NEAR(f.boardRect.x, c.boardRect.x, TOL);
    EXPECT_NEAR(f.boardRect.y, c.boardRect.y, TOL);
    EXPECT_NEAR(f.boardRect.width, c.boardRect.width, TOL);
    EXPECT_NEAR(f.boardRect.height, c.boardRect.height, TOL);
    EXPECT_NEAR(f.drawnWidth, c.bgWidth, TOL);
    EXPECT_NEAR(f.drawnHeight, c.bgHeight, TOL);
    EXPECT_NEAR(f.centre.x, c.screenW * 0.5f, TOL);
    EXPECT_NEAR(f.centre.y, c.bgCentreY, TOL);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest, ::testing::ValuesIn(LAYOUTS),
                         [](const auto& info) { return std::string(info.param.name); });

// The step is 100.8, and 100.8 * 0.94 = 94.752 lies within TOL of 94.75.
TEST(LayoutTest, CellSpriteIsCellRTimesTheStep) {
    const CellLayout l = ComputeCellLayout(720, 1280, 7, 7, 1017.18f);
    EXPECT_NEAR(l.cellSize * 0.94f, 94.75f, TOL);
}

TEST(LayoutTest, PanelLowerEdgeScalesWithScreenHeight) {
    // The panel is 256 design pixels high on a 1334-pixel reference.
    EXPECT_FLOAT_EQ(BoardTopFromPanelCentre(1000.0f, 1334.0f), 872.0f);
    EXPECT_FLOAT_EQ(BoardTopFromPanelCentre(2000.0f, 2668.0f), 1744.0f);
    // Half the panel's height, scaled, comes off its centre: 1140 - 128 * 1280 / 1334 = 1017.18,
    // the top that the first three phone layouts use.
    EXPECT_NEAR(BoardTopFromPanelCentre(1140.0f, 1280.0f), 1017.18f, TOL);
}

struct BannerCase {
    float leftoverY;
    float dpi;
    bool allowed;
};

class BannerRuleTest : public ::testing::TestWithParam<BannerCase> {};

// The pixels are divided by dpi / 160 and must reach 98: 210.78 at 320 dpi gives 105.39. At 0 dpi
// a positive rest becomes infinity and passes, 0 / 0 is not a number and fails the comparison, and
// a negative rest becomes minus infinity.
TEST_P(BannerRuleTest, NeedsNinetyEightUnitsBelowTheBoard) {
    const BannerCase& c = GetParam();
    EXPECT_EQ(BannerFits(c.leftoverY, c.dpi), c.allowed)
        << "leftoverY " << c.leftoverY << " dpi " << c.dpi;
}

INSTANTIATE_TEST_SUITE_P(Examples, BannerRuleTest,
                         ::testing::Values(BannerCase{210.78f, 320.0f, true},  // 105.39
                                           BannerCase{190.0f, 320.0f, false},  // 95
                                           BannerCase{196.0f, 320.0f, true},   // exactly 98
                                           BannerCase{98.0f, 160.0f, true},
                                           BannerCase{97.9f, 160.0f, false},
                                           BannerCase{0.5f, 0.0f, true},  // density 0: infinite
                                           BannerCase{0.0f, 0.0f, false},
                                           BannerCase{-3.0f, 0.0f, false},
                                           BannerCase{-3.0f, 320.0f, false}));

struct PressCase {
    Vec2f at;
    bool inside;
};

class BoardPressTest : public ::testing::TestWithParam<PressCase> {};

// The board of the 7x7 phone layout.
const RectF BOARD{7.2f, 261.18f, 705.6f, 705.6f};

TEST_P(BoardPressTest, LeftAndLowerEdgesBelongToTheBoard) {
    EXPECT_EQ(BOARD.Contains(GetParam().at), GetParam().inside)
        << GetParam().at.x << ", " << GetParam().at.y;
}

// The right and upper edges are written as sums so that they follow BOARD's own figures, and
// nextafter gives the closest float below the left or lower edge. The cases therefore sit directly
// on the limits.
INSTANTIATE_TEST_SUITE_P(
    Edges, BoardPressTest,
    ::testing::Values(PressCase{{7.2f, 500.0f}, true},                         // left edge
                      PressCase{{300.0f, 261.18f}, true},                      // lower edge
                      PressCase{{7.2f, 261.18f}, true},                        // lower-left corner
                      PressCase{{BOARD.x + BOARD.width, 500.0f}, false},       // right edge
                      PressCase{{300.0f, BOARD.y + BOARD.height}, false},      // upper edge
                      PressCase{{std::nextafter(7.2f, 0.0f), 500.0f}, false},  // just left
                      PressCase{{300.0f, std::nextafter(261.18f, 0.0f)}, false},
                      PressCase{{5.0f, 500.0f}, false},      // beside the board
                      PressCase{{712.0f, 300.0f}, true},     // inside, near the right edge
                      PressCase{{360.0f, 200.0f}, false}));  // below the board

struct FrameCase {
    int32_t length;
    float frameWidth;
    int32_t cellWidth;
};

class FrameSizeTest : public ::testing::TestWithParam<FrameCase> {};

// The frame is 40 wide plus 20 for each digit, so length 3 gives 100, and the cell is 20 narrower,
// 80. The heights take no length and stay the same.
TEST_P(FrameSizeTest, GrowByTwentyUnitsPerDigit) {
    const FrameCase& c = GetParam();
    EXPECT_FLOAT_EQ(FrameWidth(c.length), c.frameWidth);
    EXPECT_FLOAT_EQ(FrameHeight(), 240.0f);
    EXPECT_EQ(FrameCellWidth(c.length), c.cellWidth);
    EXPECT_EQ(FrameCellHeight(), 50);
}

INSTANTIATE_TEST_SUITE_P(Lengths, FrameSizeTest,
                         ::testing::Values(FrameCase{3, 100.0f, 80}, FrameCase{5, 140.0f, 120},
                                           FrameCase{8, 200.0f, 180}, FrameCase{9, 220.0f, 200}));

TEST(CellNameTest, NameCarriesRowColumnAndSolution) {
    EXPECT_EQ(CellObjectName(2, 5, "7"), "2_5_7");
    EXPECT_EQ(CellObjectName(0, 12, "0"), "0_12_0");
}

struct NameCase {
    const char* name;
    std::optional<CellCoord> decoded;
};

class CellNameDecodeTest : public ::testing::TestWithParam<NameCase> {};

// Exactly three parts are needed, and the first two must be numbers; the third may be empty, as in
// 0_0_. A number too large for 32 bits, such as 99999999999, gives nullopt and not a wrapped
// coordinate.
TEST_P(CellNameDecodeTest, OnlyThreePartsSelect) {
    const auto got = DecodeCellObjectName(GetParam().name);
    EXPECT_EQ(got, GetParam().decoded) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, CellNameDecodeTest,
    ::testing::Values(NameCase{"2_5_7", CellCoord{2, 5}}, NameCase{"10_11_x", CellCoord{10, 11}},
                      NameCase{"0_0_", CellCoord{0, 0}},  // solution text is not used
                      NameCase{"2_5", std::nullopt}, NameCase{"2_5_7_1", std::nullopt},
                      NameCase{"", std::nullopt}, NameCase{"a_5_7", std::nullopt},
                      NameCase{"2_b_7", std::nullopt}, NameCase{"99999999999_1_1", std::nullopt}));

}  // namespace
}  // namespace slotwise
