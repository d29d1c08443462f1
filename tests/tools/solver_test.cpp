/*
 * Checks CountSolutions in three ways: against hand-counted boards, under a node budget that is
 * just enough or one short, and against a brute-force search on random boards. Hand-made boards
 * are written as level text and pass through BoardFromText, while the random ones are filled cell
 * by cell. EnumerateGrids is the reference: it tries answers slot by slot and collects finished
 * grids in a set, which the solver's count and kept grids must equal. A last test covers
 * CountDeductions, which must do more work as fewer digits are shown and must not solve a board
 * with two solutions.
 */
#include <gtest/gtest.h>

#include <set>

#include "TestBoards.h"
#include "tools/Rng.h"
#include "tools/Solver.h"

namespace slotwise {
namespace {

using test::BoardFromText;

struct CountCase {
    const char* name;
    std::string text;
    // Passed to CountSolutions as its limit, so `expected` is the smaller of this and the true
    // count: the board with twelve grids expects 5 when the limit is 5.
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
    {"crossings pin the fill", test::SINGLE_ANSWER_BOARD, 10, 1},
    {"no slots is one empty solution", "2,2\n1_0,2_0\n3_0,4_0\n", 10, 1},
};

class SolverCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(SolverCount, CountsDistinctGrids) {
    const CountCase& c = GetParam();
    const SolveResult result = CountSolutions(BoardFromText(c.text), c.limit);
    EXPECT_EQ(result.count, c.expected) << c.name;
    // Holds for the board without slots too: its one empty solution must still cost a node.
    EXPECT_GT(result.nodes, 0);
}

INSTANTIATE_TEST_SUITE_P(HandMade, SolverCount, ::testing::ValuesIn(COUNT_CASES), test::CaseName());

TEST(Solver, KeptSolutionsAreTheDistinctGrids) {
    const Board board = BoardFromText(test::TRANSPOSE_BOARD);
    const SolveResult result = CountSolutions(board, 10, 10);
    // An ASSERT, because the lines below index both grids.
    ASSERT_EQ(result.solutions.size(), 2U);
    EXPECT_NE(result.solutions[0], result.solutions[1]);
    for (const std::vector<int8_t>& grid : result.solutions) {
        const bool original = grid == board.digit;
        // Cells are numbered row * 3 + col. Transposing 123/456/789 gives 147/258/369, so cell 1
        // holds 4, cell 3 holds 2, cell 5 holds 8 and cell 7 holds 6.
        const bool transposed = grid[1] == 4 && grid[3] == 2 && grid[5] == 8 && grid[7] == 6;
        EXPECT_TRUE(original || transposed);
    }
}

TEST(Solver, StopsWhereTheNodeBudgetEnds) {
    // Four separate slots with answers 111, 222, 333, 333: twelve grids.
    const Board board = BoardFromText(
        "7,3\n1_0,1_0,1_0\n-_0,-_0,-_0\n2_0,2_0,2_0\n-_0,-_0,-_0\n3_0,3_0,3_0\n-_0,-_0,-_0\n"
        "3_0,3_0,3_0\n");
    // Run without an explicit budget first, to learn how many nodes the complete count takes.
    const SolveResult full = CountSolutions(board, 100);
    ASSERT_EQ(full.count, 12);
    EXPECT_FALSE(full.outOfBudget);

    // The budget is inclusive: spending exactly the last node allowed is not running out.
    const SolveResult enough = CountSolutions(board, 100, 0, full.nodes);
    EXPECT_EQ(enough.count, 12);
    EXPECT_FALSE(enough.outOfBudget);

    // One node less must stop the search on the budget itself and lose at least one of the twelve
    // grids.
    const SolveResult cut = CountSolutions(board, 100, 0, full.nodes - 1);
    EXPECT_TRUE(cut.outOfBudget);
    EXPECT_EQ(cut.nodes, full.nodes - 1);
    EXPECT_LT(cut.count, 12);
}

// Every grid reachable by giving the slots, in order, distinct copies of the answers: the
// plain definition of a solution, with nothing pruned ahead.
void EnumerateGrids(const Board& board, const std::vector<BoardSlot>& slots, size_t next,
                    std::vector<uint8_t>& used, std::vector<int8_t>& grid,
                    std::set<std::vector<int8_t>>& grids) {
    if (next == slots.size()) {
        // The set merges assignments that differ only in which equal answer went where: 111, 222,
        // 333, 333 in four separate slots give 24 assignments but 12 grids.
        grids.insert(grid);
        return;
    }
    const std::vector<int32_t>& cells = slots[next].cells;
    for (size_t a = 0; a < slots.size(); ++a) {
        const std::string& answer = slots[a].answer;
        // `used` goes by answer index, not by text, so two equal answers can each be placed once.
        if (used[a] != 0 || answer.size() != cells.size()) {
            continue;
        }
        const std::vector<int8_t> before = grid;
        bool fits = true;
        for (size_t pos = 0; pos < cells.size() && fits; ++pos) {
            const int8_t digit = static_cast<int8_t>(answer[pos] - '0');
            // A negative cell is still unfilled and takes any digit; a revealed or already crossed
            // cell must agree. The digit is written even on a mismatch, which the restore below
            // undoes.
            fits = grid[cells[pos]] < 0 || grid[cells[pos]] == digit;
            grid[cells[pos]] = digit;
        }
        if (fits) {
            used[a] = 1;
            EnumerateGrids(board, slots, next + 1, used, grid, grids);
            used[a] = 0;
        }
        // Puts back the whole copy instead of clearing the slot's cells, since some of them may
        // hold digits from earlier slots or reveals.
        grid = before;
    }
}

// Small random boards over two digits have many alike answers and often many solutions: the
// count, and every grid kept, must match the plain enumeration.
TEST(Solver, AgreesWithPlainEnumerationOnRandomBoards) {
    Rng rng(77);
    int32_t withSeveral = 0;
    for (int32_t round = 0; round < 300; ++round) {
        Board board(rng.Between(3, 5), rng.Between(3, 5));
        for (int32_t i = 0; i < board.CellCount(); ++i) {
            // Cells passed over here stay blocked, as the Board constructor left them.
            if (!rng.Chance(200)) {
                board.digit[i] = static_cast<int8_t>(1 + rng.Below(2));
                board.reveal[i] = rng.Chance(80) ? 1 : 0;
            }
        }
        const std::vector<BoardSlot> slots = BoardSlots(board);
        std::vector<int8_t> grid(board.CellCount(), Board::BLOCKED);
        for (int32_t i = 0; i < board.CellCount(); ++i) {
            grid[i] = board.Open(i) ? -1 : Board::BLOCKED;
            bool inSlot = false;
            for (const BoardSlot& slot : slots) {
                inSlot = inSlot || std::count(slot.cells.begin(), slot.cells.end(), i) > 0;
            }
            // Revealed digits bind the search from the start. Open cells in no slot are written by
            // no answer, so they need their digit now for the finished grids to equal the
            // solver's.
            if (board.Open(i) && (board.reveal[i] != 0 || !inSlot)) {
                grid[i] = board.digit[i];
            }
        }
        std::vector<uint8_t> used(slots.size(), 0);
        std::set<std::vector<int8_t>> grids;
        EnumerateGrids(board, slots, 0, used, grid, grids);

        // Both limits have to stay above the number of grids a board can have, or the count and
        // the kept grids would be cut short and differ from the enumeration.
        const SolveResult result = CountSolutions(board, 1000, 1000);
        ASSERT_EQ(result.count, static_cast<int64_t>(grids.size())) << WriteLevelText(board);
        ASSERT_FALSE(result.outOfBudget);
        // Compared as sets, so the order in which the solver finds the grids does not matter.
        const std::set<std::vector<int8_t>> kept(result.solutions.begin(), result.solutions.end());
        EXPECT_EQ(kept, grids) << WriteLevelText(board);
        withSeveral += grids.size() > 1 ? 1 : 0;
    }
    EXPECT_GT(withSeveral, 30);  // the boards really test counting, not only uniqueness
}

}  // namespace
}  // namespace slotwise

namespace slotwise {
namespace {

// The independent count: fewer shown digits leave more candidates to rule out, and a level with
// two solutions stalls the propagation.
TEST(DeductionCount, GrowsAsShownDigitsGoAndStallsOnTwoSolutions) {
    // The same ring of four slots with all digits shown, then only the top row, then a single
    // digit.
    const char* const rings[] = {
        "4,4\n1_1,2_1,3_1,4_1\n5_1,-_0,-_0,6_1\n7_1,-_0,-_0,8_1\n9_1,0_1,1_1,-_0\n",
        "4,4\n1_1,2_1,3_1,4_1\n5_0,-_0,-_0,6_0\n7_0,-_0,-_0,8_0\n9_0,0_0,1_0,-_0\n",
        "4,4\n1_0,2_1,3_0,4_0\n5_0,-_0,-_0,6_0\n7_0,-_0,-_0,8_0\n9_0,0_0,1_0,-_0\n",
    };
    // Below zero, so that the fully shown board passes the strict comparison even with no
    // deductions.
    int32_t previous = -1;
    for (const char* text : rings) {
        const DeductionCount count = CountDeductions(test::BoardFromText(text));
        EXPECT_TRUE(count.solved) << text;
        EXPECT_GT(count.deductions, previous) << text;
        previous = count.deductions;
    }
    EXPECT_FALSE(CountDeductions(test::BoardFromText(test::TRANSPOSE_BOARD)).solved);
}

}  // namespace
}  // namespace slotwise
