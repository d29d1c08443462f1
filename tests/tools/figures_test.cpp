/*
 * Checks the measurements taken from a board on small hand-made boards whose figures can be
 * counted by eye. A table drives MeasureLevel, one row per board with every expected figure.
 * Separate tests cover PatternKey, which compares the blocked cells of two boards, and
 * RankCorrelation, which compares the order of two lists.
 */
#include <gtest/gtest.h>

#include "TestBoards.h"
#include "tools/Figures.h"

namespace slotwise {
namespace {

using test::BoardFromText;

struct FiguresCase {
    const char* name;
    const char* text;
    // Counted over all open cells, even one in no slot: the 8 in the corner of "lopsided" brings
    // it to 8.
    int32_t digits;
    // Pairs of answers of equal length that differ in one place, such as 145 and 345 in the second
    // board.
    int32_t nearPairs;
    // The most slots that share one length. The long row and its column have lengths 9 and 3, so
    // there it is 1.
    int32_t largestGroup;
    int32_t longest;
    // Slots belong to one group when shared cells link them; cells that merely touch do not count.
    int32_t slotGroups;
    int32_t lonely;
    bool symmetric;
};

const FiguresCase FIGURES_CASES[] = {
    // A ring: four slots, each crossing two others; 1234 and 1734 are one digit apart, 1561 and
    // 4564 are not.
    {"ring", "4,4\n1_0,2_0,3_0,4_0\n5_0,-_0,-_0,5_0\n6_0,-_0,-_0,6_0\n1_0,7_0,3_0,4_0\n", 7, 1, 4,
     4, 1, 0, true},
    {"one digit apart", "3,3\n1_0,2_0,3_0\n4_0,-_0,4_0\n5_0,6_0,5_0\n", 6, 1, 4, 3, 1, 0, true},
    // Two parallel rows: the open cells touch, the slots share nothing.
    {"side by side", "2,3\n1_0,2_0,3_0\n4_0,5_0,6_0\n", 6, 0, 2, 3, 2, 2, true},
    {"lopsided", "4,4\n1_0,2_0,3_0,-_0\n-_0,-_0,4_0,-_0\n5_0,6_0,7_0,-_0\n-_0,-_0,-_0,8_0\n", 8, 0,
     3, 3, 1, 0, false},
    {"one long row and a column",
     "3,9\n1_0,2_0,3_0,4_0,5_0,6_0,7_0,8_0,9_0\n-_0,-_0,-_0,-_0,-_0,-_0,-_0,-_0,1_0\n-_0,-_0,-_0,-_"
     "0,-_0,-_0,-_0,-_0,2_0\n",
     9, 0, 1, 9, 1, 0, false},
};

class LevelFiguresTable : public ::testing::TestWithParam<FiguresCase> {};

TEST_P(LevelFiguresTable, MeasuresWhatThePlayerMeets) {
    const FiguresCase& c = GetParam();
    const LevelFigures figures = MeasureLevel(BoardFromText(c.text));
    EXPECT_EQ(figures.distinctDigits, c.digits);
    EXPECT_EQ(figures.nearPairs, c.nearPairs);
    EXPECT_EQ(figures.largestGroup, c.largestGroup);
    EXPECT_EQ(figures.longestAnswer, c.longest);
    EXPECT_EQ(figures.slotGroups, c.slotGroups);
    EXPECT_EQ(figures.lonelySlots, c.lonely);
    EXPECT_EQ(figures.symmetric, c.symmetric);
}

INSTANTIATE_TEST_SUITE_P(HandMade, LevelFiguresTable, ::testing::ValuesIn(FIGURES_CASES),
                         test::CaseName());

TEST(PatternKey, TurnsAndMirrorsAndDigitsDoNotMatterButBlocksDo) {
    const Board board = BoardFromText("3,4\n1_0,2_0,3_0,-_0\n4_0,-_0,5_0,6_0\n7_0,8_0,9_0,0_0\n");
    // The same board turned a quarter.
    const Board turned = BoardFromText("4,3\n-_0,6_0,0_0\n3_0,5_0,9_0\n2_0,-_0,8_0\n1_0,4_0,7_0\n");
    // Every digit here is 1, so the keys can match only if digits are ignored.
    const Board mirrored =
        BoardFromText("3,4\n-_0,1_0,1_0,1_0\n1_0,1_0,-_0,1_0\n1_0,1_0,1_0,1_0\n");
    // One blocked cell moves from column 1 to column 2 in the middle row.
    const Board other = BoardFromText("3,4\n1_0,2_0,3_0,-_0\n4_0,5_0,-_0,6_0\n7_0,8_0,9_0,0_0\n");
    EXPECT_EQ(PatternKey(board), PatternKey(turned));
    EXPECT_EQ(PatternKey(board), PatternKey(mirrored));
    EXPECT_NE(PatternKey(board), PatternKey(other));
}

// In the tied case the products of the rank deviations sum to 9.5 and the squares to 10 and 9.5,
// so the result is 9.5 / sqrt(95), about 0.9747.
TEST(RankCorrelation, FollowsTheOrderNotTheValues) {
    const std::vector<double> rising = {1, 2, 3, 4, 5};
    EXPECT_DOUBLE_EQ(RankCorrelation(rising, {10, 20, 300, 4000, 50000}), 1.0);
    EXPECT_DOUBLE_EQ(RankCorrelation(rising, {5, 4, 3, 2, 1}), -1.0);
    // Ties share their mean rank: ranks 0, 1.5, 1.5, 3, 4 against 0..4.
    EXPECT_NEAR(RankCorrelation(rising, {1, 2, 2, 4, 5}), 0.9747, 1e-4);
    // With no order to compare the result is 0: all values equal, a single pair, or lists of
    // different lengths.
    EXPECT_DOUBLE_EQ(RankCorrelation(rising, {7, 7, 7, 7, 7}), 0.0);
    EXPECT_DOUBLE_EQ(RankCorrelation({1}, {2}), 0.0);
    EXPECT_DOUBLE_EQ(RankCorrelation(rising, {1, 2}), 0.0);
}

}  // namespace
}  // namespace slotwise
