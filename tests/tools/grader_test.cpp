#include <gtest/gtest.h>

#include <climits>

#include "TestBoards.h"
#include "tools/Grader.h"
#include "tools/Solver.h"

namespace slotwise {
namespace {

using test::BoardFromText;

struct GradeCase {
    const char* name;
    const char* text;
    Technique hardest;
};

const GradeCase GRADE_CASES[] = {
    {"single answer", test::SINGLE_ANSWER_BOARD, Technique::SingleAnswer},
    {"single slot", test::SINGLE_SLOT_BOARD, Technique::SingleSlot},
    {"crossing check", test::CROSSING_CHECK_BOARD, Technique::CrossingCheck},
    {"crossing group", test::CROSSING_GROUP_BOARD, Technique::CrossingGroup},
    {"short trial", test::SHORT_TRIAL_BOARD, Technique::ShortTrial},
    {"deep chain", test::DEEP_CHAIN_BOARD, Technique::DeepChain},
};

class GraderLadder : public ::testing::TestWithParam<GradeCase> {};

TEST_P(GraderLadder, NeedsExactlyItsTechnique) {
    const GradeCase& c = GetParam();
    const Board board = BoardFromText(c.text);
    ASSERT_EQ(CountSolutions(board, 2).count, 1) << c.name;

    const GradeResult full = GradeBoard(board);
    EXPECT_TRUE(full.solved) << c.name;
    EXPECT_EQ(full.hardest, c.hardest) << c.name;
    EXPECT_GT(full.uses[static_cast<int32_t>(c.hardest)], 0) << c.name;
    EXPECT_GT(full.score, 0);
    int32_t steps = 0;
    for (int32_t t = 1; t < TECHNIQUE_COUNT; ++t) {
        steps += full.uses[t];
    }
    EXPECT_EQ(full.deductions, steps) << c.name;
    EXPECT_EQ(full.slots, static_cast<int32_t>(BoardSlots(board).size())) << c.name;
    EXPECT_TRUE(full.emptySlots.empty());
    // The final state is the solution.
    for (int32_t i = 0; i < board.CellCount(); ++i) {
        if (board.Open(i)) {
            EXPECT_EQ(full.cells[i], board.digit[i]) << c.name << " cell " << i;
        }
    }

    // One rung lower the same board needs guessing, and the grader says where it stopped.
    const GradeResult weaker =
        GradeBoard(board, static_cast<Technique>(static_cast<int32_t>(c.hardest) - 1));
    EXPECT_FALSE(weaker.solved) << c.name;
    EXPECT_FALSE(weaker.emptySlots.empty()) << c.name;

    // A budget of the looks it took is enough; one look less stops it unsolved, saying so.
    EXPECT_FALSE(full.outOfBudget) << c.name;
    EXPECT_TRUE(GradeBoard(board, STRONGEST_TECHNIQUE, full.looks).solved) << c.name;
    const GradeResult cut = GradeBoard(board, STRONGEST_TECHNIQUE, full.looks - 1);
    EXPECT_TRUE(cut.outOfBudget) << c.name;
    EXPECT_FALSE(cut.solved) << c.name;
}

INSTANTIATE_TEST_SUITE_P(HandMade, GraderLadder, ::testing::ValuesIn(GRADE_CASES),
                         test::CaseName());

TEST(Grader, TwoSolutionsNeedGuessing) {
    const GradeResult grade = GradeBoard(BoardFromText(test::TRANSPOSE_BOARD));
    EXPECT_FALSE(grade.solved);
    EXPECT_EQ(grade.emptySlots.size(), 6U);
}

// The same ring with more digits shown: every slot spelled by the shown digits is a deduction
// less, and the grade falls with the deductions per slot.
TEST(Grader, ShownDigitsTakeDeductionsAway) {
    struct Case {
        const char* text;
        int32_t deductions;
    };
    const Case cases[] = {
        {"4,4\n1_0,2_1,3_0,4_0\n5_0,-_0,-_0,6_0\n7_0,-_0,-_0,8_0\n9_0,0_0,1_0,-_0\n", 4},
        {"4,4\n1_1,2_1,3_1,4_1\n5_0,-_0,-_0,6_0\n7_0,-_0,-_0,8_0\n9_0,0_0,1_0,-_0\n", 3},
        {"4,4\n1_1,2_1,3_1,4_1\n5_1,-_0,-_0,6_1\n7_1,-_0,-_0,8_1\n9_1,0_1,1_1,-_0\n", 0},
    };
    int32_t previous = INT32_MAX;
    for (const Case& c : cases) {
        const GradeResult grade = GradeBoard(BoardFromText(c.text));
        EXPECT_TRUE(grade.solved) << c.text;
        EXPECT_EQ(grade.slots, 4) << c.text;
        EXPECT_EQ(grade.deductions, c.deductions) << c.text;
        EXPECT_EQ(DeductionsPerSlot(grade), c.deductions * 25) << c.text;
        EXPECT_LT(grade.grade, previous) << c.text;
        previous = grade.grade;
    }
    EXPECT_EQ(previous, 0);
}

// Each rung of the ladder costs more effort per deduction than the one below it.
TEST(Grader, StrongerTechniquesCostMorePerDeduction) {
    int32_t previous = 0;
    for (const GradeCase& c : GRADE_CASES) {
        const GradeResult grade = GradeBoard(BoardFromText(c.text));
        const int32_t perDeduction = grade.score / grade.deductions;
        EXPECT_GT(perDeduction, previous) << c.name;
        previous = perDeduction;
    }
}

}  // namespace
}  // namespace slotwise
