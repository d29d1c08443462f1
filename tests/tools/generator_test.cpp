#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "TestBoards.h"
#include "tools/Figures.h"
#include "tools/Generator.h"
#include "tools/Solver.h"

namespace slotwise {
namespace {

bool HasSymmetry(const Board& board) {
    auto same = [&](auto image) {
        for (int32_t r = 0; r < board.rows; ++r) {
            for (int32_t c = 0; c < board.cols; ++c) {
                const auto [ir, ic] = image(r, c);
                if (board.Open(r, c) != board.Open(ir, ic)) {
                    return false;
                }
            }
        }
        return true;
    };
    const int32_t R = board.rows - 1;
    const int32_t C = board.cols - 1;
    using P = std::pair<int32_t, int32_t>;
    return same([&](int32_t r, int32_t c) {
               return P{R - r, C - c};
           }) ||
           same([&](int32_t r, int32_t c) {
               return P{r, C - c};
           }) ||
           same([&](int32_t r, int32_t c) {
               return P{R - r, c};
           }) ||
           (board.rows == board.cols && same([&](int32_t r, int32_t c) {
                return P{c, r};
            }));
}

// Every level the generator hands out, for every pack, keeps the shape and content rules.
class GeneratedLevels : public ::testing::TestWithParam<int32_t> {};

TEST_P(GeneratedLevels, KeepTheInvariants) {
    const int32_t pack = GetParam();
    // A level that needs a crossing group or a trial, or one at the top of a grade band, comes
    // too rarely to sample here, so the packs are sampled for every other rule (`check` holds the
    // shipped levels to their techniques and grades).
    PackPlan plan = PackPlans()[pack];
    plan.techniqueMin = std::min(plan.techniqueMin, Technique::CrossingCheck);
    plan.gradeMin = 0;
    plan.climbFromGrade = 0;
    // Harder packs cost more per level, so they are sampled more thinly; the packs that need an
    // answer that fits one slot only keep about one draw in fifty, so they are sampled widely.
    const bool rare = plan.techniqueMin == Technique::SingleSlot;
    const int32_t seeds = rare ? 400 : pack < 5 ? 40 : 8;
    int32_t made = 0;
    for (int32_t seed = 0; seed < seeds; ++seed) {
        const std::optional<GeneratedLevel> level = GenerateLevel(plan, Rng::Derive(99, seed));
        if (!level) {
            continue;
        }
        ++made;
        const Board& board = level->board;
        SCOPED_TRACE(WriteLevelText(board));
        EXPECT_GE(board.rows, plan.sideMin);
        EXPECT_LE(board.rows, plan.sideMax);
        EXPECT_GE(board.cols, plan.sideMin);
        EXPECT_LE(board.cols, plan.sideMax);
        EXPECT_EQ(OpenComponentCount(board), 1);
        EXPECT_TRUE(CellsOutsideSlots(board).empty());
        EXPECT_TRUE(HasSymmetry(board));
        const std::vector<BoardSlot> slots = BoardSlots(board);
        EXPECT_GE(static_cast<int32_t>(slots.size()), plan.answersMin);
        EXPECT_LE(static_cast<int32_t>(slots.size()), plan.answersMax);
        std::map<size_t, int32_t> perLength;
        for (const BoardSlot& slot : slots) {
            ++perLength[slot.cells.size()];
        }
        for (const auto& [length, count] : perLength) {
            EXPECT_GE(count, plan.sameLengthMin);
            EXPECT_LE(count, plan.sameLengthMax);
        }
        EXPECT_GE(board.RevealCount(), plan.revealsMin);
        EXPECT_LE(board.RevealCount(), plan.revealsMax);
        EXPECT_EQ(CountSolutions(board, 2).count, 1);
        const GradeResult grade = GradeBoard(board);
        EXPECT_TRUE(grade.solved);
        EXPECT_GE(grade.hardest, plan.techniqueMin);
        EXPECT_LE(grade.hardest, plan.techniqueMax);
        int32_t checks = 0;
        for (int32_t t = static_cast<int32_t>(Technique::CrossingCheck); t < TECHNIQUE_COUNT; ++t) {
            checks += grade.uses[t];
        }
        EXPECT_GE(checks, plan.crossingChecksMin);
        EXPECT_GE(grade.grade, plan.gradeMin);
        EXPECT_LE(grade.grade, plan.gradeMax);
        const LevelFigures figures = MeasureLevel(board);
        EXPECT_EQ(figures.slotGroups, 1);
        EXPECT_EQ(figures.lonelySlots, 0);
        EXPECT_GE(figures.distinctDigits, plan.digitsMin);
        EXPECT_LE(figures.longestAnswer, plan.lengthMax);
        EXPECT_LE(figures.nearPairs, plan.nearPairsMax);
        EXPECT_EQ(figures.repeatedAnswers, 0);
        // The text the tool writes reads back as the same board, in the strict shipped form.
        const std::string text = WriteLevelText(board);
        EXPECT_EQ(StrictGrammarProblem(text), "");
        const LevelParse parse = ParseLevelText("generated", text);
        ASSERT_TRUE(parse.Ok());
        EXPECT_EQ(BoardFromLevel(*parse.level), board);
    }
    // With the reading rules and the grade band a pack takes one draw in two or three.
    EXPECT_GT(made, rare ? seeds / 200 : seeds / 5)
        << "the plan of pack " << pack << " is met too rarely";
}

INSTANTIATE_TEST_SUITE_P(EveryPack, GeneratedLevels, ::testing::Range(0, PACK_COUNT));

TEST(GeneratedShapes, StayWithinThePlanOverManySeeds) {
    for (int32_t pack = 0; pack < PACK_COUNT; ++pack) {
        const PackPlan& plan = PackPlans()[pack];
        Rng rng(pack);
        for (int32_t draw = 0; draw < 200; ++draw) {
            const std::optional<Board> shape = DrawShape(plan, rng);
            if (!shape) {
                continue;
            }
            EXPECT_EQ(OpenComponentCount(*shape), 1);
            EXPECT_TRUE(CellsOutsideSlots(*shape).empty());
            EXPECT_TRUE(HasSymmetry(*shape));
            const LevelFigures figures = MeasureLevel(*shape);
            EXPECT_EQ(figures.slotGroups, 1);
            EXPECT_EQ(figures.lonelySlots, 0);
            EXPECT_LE(figures.longestAnswer, plan.lengthMax);
            EXPECT_LE(figures.largestGroup, plan.sameLengthMax);
        }
    }
}

TEST(ClimbLevel, BringsALevelToATrialAndKeepsItOnePuzzle) {
    // Levels of pack 4's boards that need crossing checks, climbed to a short trial.
    PackPlan plan = PackPlans()[4];
    plan.techniqueMin = Technique::ShortTrial;
    plan.techniqueMax = Technique::DeepChain;
    plan.climbTarget = Technique::ShortTrial;
    plan.climbSteps = 300;
    plan.settleSteps = 0;
    PackPlan start = plan;
    start.techniqueMin = Technique::CrossingCheck;
    start.climbSteps = 0;
    start.gradeMax = std::numeric_limits<int32_t>::max();
    int32_t climbed = 0;
    for (int32_t seed = 0; seed < 100; ++seed) {
        const std::optional<GeneratedLevel> level = GenerateLevel(start, Rng::Derive(5, seed));
        if (!level) {
            continue;
        }
        Board board = level->board;
        Rng rng(seed);
        const std::optional<GradeResult> grade = ClimbLevel(board, plan, level->grade, rng);
        if (!grade) {
            continue;
        }
        ++climbed;
        SCOPED_TRACE(WriteLevelText(board));
        EXPECT_GE(grade->hardest, Technique::ShortTrial);
        EXPECT_EQ(GradeBoard(board).grade, grade->grade);
        EXPECT_EQ(CountSolutions(board, 2).count, 1);
        // Only digits and reveals change: the blocked pattern is the drawn one.
        EXPECT_EQ(PatternKey(board), PatternKey(level->board));
        const LevelFigures figures = MeasureLevel(board);
        EXPECT_GE(figures.distinctDigits, plan.digitsMin);
        EXPECT_LE(figures.nearPairs, plan.nearPairsMax);
        EXPECT_EQ(figures.repeatedAnswers, 0);
        EXPECT_LE(board.RevealCount(), plan.revealsMax);
    }
    EXPECT_GE(climbed, 1);
}

// A plan for the small fixtures: the technique band is pack 4's, every other rule is wide.
PackPlan FixturePlan() {
    PackPlan plan = PackPlans()[4];
    plan.revealsMin = 0;
    plan.revealsMax = 25;
    plan.gradeMin = 0;
    plan.digitsMin = 0;
    plan.nearPairsMax = 1000;
    plan.crossingChecksMin = 0;
    plan.climbSteps = 0;
    plan.settleSteps = 0;
    return plan;
}

TEST(ClimbLevel, KeepsOnlyLevelsThatNeedThePacksTechniqueAndNoMore) {
    // Pack 4 asks for crossing groups: a level that crossing checks solve is too easy for it, one
    // that needs a trial a step beyond it.
    const PackPlan plan = FixturePlan();
    ASSERT_EQ(plan.techniqueMin, Technique::CrossingGroup);
    ASSERT_EQ(plan.techniqueMax, Technique::CrossingGroup);
    struct Case {
        const char* name;
        const char* board;
        bool kept;
    };
    const Case cases[] = {
        {"crossing check", test::CROSSING_CHECK_BOARD, false},
        {"crossing group", test::CROSSING_GROUP_BOARD, true},
        {"short trial", test::SHORT_TRIAL_BOARD, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board = test::BoardFromText(c.board);
        Rng rng(1);
        const std::optional<GradeResult> grade =
            ClimbLevel(board, plan, GradeBoard(board, plan.techniqueMax), rng);
        EXPECT_EQ(grade.has_value(), c.kept);
    }
}

TEST(ClimbLevel, SettlesALevelThatNeedsACrossingGroupToAnEasierOne) {
    // The fixture already needs a crossing group; settled towards a grade of 1 to 2, it takes
    // reveals and digit changes that make it easier while it still needs one.
    PackPlan plan = FixturePlan();
    plan.climbSteps = 100;
    plan.settleSteps = 200;
    plan.settleGradeMin = 1;
    plan.settleGradeMax = 2;
    const Board drawn = test::BoardFromText(test::CROSSING_GROUP_BOARD);
    const GradeResult before = GradeBoard(drawn, plan.techniqueMax);
    ASSERT_EQ(before.hardest, Technique::CrossingGroup);
    Board board = drawn;
    Rng rng(4);
    const std::optional<GradeResult> grade = ClimbLevel(board, plan, before, rng);
    ASSERT_TRUE(grade.has_value());
    SCOPED_TRACE(WriteLevelText(board));
    EXPECT_EQ(grade->hardest, Technique::CrossingGroup);
    EXPECT_LT(grade->grade, before.grade);
    EXPECT_EQ(GradeBoard(board).grade, grade->grade);
    EXPECT_EQ(CountSolutions(board, 2).count, 1);
    EXPECT_EQ(PatternKey(board), PatternKey(drawn));
    EXPECT_EQ(MeasureLevel(board).repeatedAnswers, 0);
    EXPECT_LE(board.RevealCount(), plan.revealsMax);

    // Without settling the climb leaves a level at its target as it is.
    plan.settleSteps = 0;
    Board kept = drawn;
    Rng again(4);
    const std::optional<GradeResult> unsettled = ClimbLevel(kept, plan, before, again);
    ASSERT_TRUE(unsettled.has_value());
    EXPECT_EQ(kept, drawn);
    EXPECT_EQ(unsettled->grade, before.grade);
}

TEST(GeneratedPack, KeepsThePacksShareOfItsTechnique) {
    // Half of a small pack of pack 4's boards must need a short trial: the pack keeps drawing
    // until it has them, and the levels below fill only the other half.
    PackPlan plan = PackPlans()[4];
    plan.techniqueMin = Technique::CrossingCheck;
    plan.techniqueMax = Technique::DeepChain;
    plan.gradeMin = 0;
    plan.climbFromGrade = 0;
    plan.climbTarget = Technique::ShortTrial;
    plan.climbSteps = 300;
    plan.settleSteps = 0;
    plan.targetSharePermille = 500;
    plan.poolPermille = 1000;
    const GeneratedPack pack = GeneratePack(plan, 3, 4, 2);
    ASSERT_EQ(pack.levels.size(), 4U);
    int32_t trials = 0;
    for (const GeneratedLevel& level : pack.levels) {
        trials += level.grade.hardest >= Technique::ShortTrial ? 1 : 0;
    }
    EXPECT_GE(trials, 2);
}

std::vector<std::string> Texts(const GeneratedPack& pack) {
    std::vector<std::string> texts;
    for (const GeneratedLevel& level : pack.levels) {
        texts.push_back(WriteLevelText(level.board));
    }
    return texts;
}

TEST(GeneratedPack, SameSeedSameLevelsWhateverTheThreads) {
    const PackPlan& plan = PackPlans()[3];
    const GeneratedPack one = GeneratePack(plan, 7, 12, 1);
    const GeneratedPack three = GeneratePack(plan, 7, 12, 3);
    ASSERT_EQ(one.levels.size(), 12U);
    EXPECT_EQ(Texts(one), Texts(three));
    EXPECT_NE(Texts(one), Texts(GeneratePack(plan, 8, 12, 1)));
}

TEST(GeneratedPack, RisesInReasoningAndHoldsNoTwinsNorThirdPatterns) {
    const GeneratedPack pack = GeneratePack(PackPlans()[3], 11, 40, 2);
    ASSERT_EQ(pack.levels.size(), 40U);
    std::set<std::string> seen;
    std::map<std::string, int32_t> patterns;
    std::vector<double> number;
    std::vector<double> counts;
    for (size_t i = 0; i < pack.levels.size(); ++i) {
        const GradeResult& grade = pack.levels[i].grade;
        if (i > 0) {
            EXPECT_LE(pack.levels[i - 1].grade.grade, grade.grade);
        }
        EXPECT_TRUE(seen.insert(CanonicalSolution(pack.levels[i].board)).second);
        EXPECT_LE(++patterns[PatternKey(pack.levels[i].board)], PATTERN_USES_MAX);
        number.push_back(static_cast<double>(i));
        counts.push_back(CountDeductions(pack.levels[i].board).deductions);
    }
    // Later levels are harder by the independent count of deductions too, not only by the grade.
    EXPECT_GE(RankCorrelation(number, counts), RISE_CORRELATION_MIN);
}

TEST(Rng, IsTheSameOnEveryPlatform) {
    // Fixed outputs: a change here would silently change every shipped level.
    Rng rng(0x51071001ULL);
    EXPECT_EQ(rng.Next(), 0xca65552525e95b3ULL);
    EXPECT_EQ(rng.Next(), 0xd7d0abfdbafbe9ddULL);
    EXPECT_EQ(rng.Below(1000), 351U);
    Rng small(1);
    for (int32_t i = 0; i < 1000; ++i) {
        const uint32_t value = small.Below(7);
        EXPECT_LT(value, 7U);
        const int32_t between = small.Between(-3, 3);
        EXPECT_GE(between, -3);
        EXPECT_LE(between, 3);
    }
    EXPECT_EQ(small.Below(0), 0U);
}

}  // namespace
}  // namespace slotwise
