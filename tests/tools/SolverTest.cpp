/*
 * Checks the number of distinct solved grids of small boards against counts worked out by hand.
 * The table cases go through one parameterised test, which builds a Board from level text and
 * counts under a limit; a separate test inspects the kept grids. Solutions are told apart by their
 * digits, so exchanging two equal answers adds nothing.
 */
#include <gtest/gtest.h>

#include "TestBoards.h"
#include "tools/Solver.h"

namespace slotwise {
namespace {

using test::BoardFromText;

struct CountCase {
    const char* name;
    std::string text;
    // The count is cut off here: the board with 4! / 2! = 12 grids expects 5 under a limit of 5,
    // and the full 12 under 100.
    int64_t limit;
    int64_t expected;
};

// Two unconnected row slots on one board keep the expected counts easy to see by hand.
const CountCase COUNT_CASES[] = {
    {"two answers swap", "3,3\n1_0,2_0,3_0\n-_0,-_0,-_0\n4_0,5_0,6_0\n", 10, 2},
    {"a reveal breaks the swap", "3,3\n1_1,2_0,3_0\n-_0,-_0,-_0\n4_0,5_0,6_0\n", 10, 1},
    {"equal answers are one grid", "3,3\n1_0,2_0,3_0\n-_0,-_0,-_0\n1_0,2_0,3_0\n", 10, 1},
    // Four separate slots with answers 111, 222, 333, 333: 4! / 2! distinct grids.
    {"equal answers among others",
     "7,3\n1_0,1_0,1_0\n-_0,-_0,-_0\n2_0,2_0,2_0\n-_0,-_0,-_0\n3_0,3_0,3_0\n-_0,-_0,-_0\n"
     "3_0,3_0,3_0\n",
     100, 12},
    {"the count stops at the limit",
     "7,3\n1_0,1_0,1_0\n-_0,-_0,-_0\n2_0,2_0,2_0\n-_0,-_0,-_0\n3_0,3_0,3_0\n-_0,-_0,-_0\n"
     "3_0,3_0,3_0\n",
     5, 5},
    {"rows and columns trade places", test::TRANSPOSE_BOARD, 10, 2},
    {"a reveal off the diagonal breaks the transpose",
     "3,3\n1_0,2_1,3_0\n4_0,5_0,6_0\n7_0,8_0,9_0\n", 10, 1},
    {"a reveal on the diagonal does not", "3,3\n1_1,2_0,3_0\n4_0,5_1,6_0\n7_0,8_0,9_1\n", 10, 2},
    {"a symmetric fill transposes to itself", "3,3\n1_0,2_0,3_0\n2_0,5_0,6_0\n3_0,6_0,9_0\n", 10,
     1},
    {"crossings pin the fill", test::SINGLE_SLOT_BOARD, 10, 1},
    {"no slots is one empty solution", "2,2\n1_0,2_0\n3_0,4_0\n", 10, 1},
};

class SolverCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(SolverCount, CountsDistinctGrids) {
    const CountCase& c = GetParam();
    // BoardFromText turns a text the reader rejects into a default Board without reporting it, so
    // a new case must be valid level text.
    const SolveResult result = CountSolutions(BoardFromText(c.text), c.limit);
    EXPECT_EQ(result.count, c.expected) << c.name;
    EXPECT_GT(result.nodes, 0);
}

INSTANTIATE_TEST_SUITE_P(HandMade, SolverCount, ::testing::ValuesIn(COUNT_CASES), test::CaseName());

TEST(Solver, KeptSolutionsAreTheDistinctGrids) {
    const Board board = BoardFromText(test::TRANSPOSE_BOARD);
    const SolveResult result = CountSolutions(board, 10, 10);
    ASSERT_EQ(result.solutions.size(), 2U);
    EXPECT_NE(result.solutions[0], result.solutions[1]);
    for (const std::vector<int8_t>& grid : result.solutions) {
        const bool original = grid == board.digit;
        // The grid is stored row by row, so transposing 123/456/789 puts 4 at index 1, 2 at 3, 8
        // at 5 and 6 at 7.
        const bool transposed = grid[1] == 4 && grid[3] == 2 && grid[5] == 8 && grid[7] == 6;
        EXPECT_TRUE(original || transposed);
    }
}

}  // namespace
}  // namespace slotwise
