#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tools/Grader.h"

namespace slotwise {

inline constexpr int32_t PACK_COUNT = 7;
inline constexpr int32_t LEVELS_PER_PACK = 250;

// Within a pack no blocked pattern (turned or mirrored alike) is used more often than this.
inline constexpr int32_t PATTERN_USES_MAX = 2;

// At least this share of a board's cells is open: mostly blocked boards look empty on the screen.
inline constexpr int32_t OPEN_PERMILLE_MIN = 500;

// A pack's first tenth of levels has a grade (on average) between the middle tenth of the pack
// before and this many permille of it: a gentle step up.
inline constexpr int32_t STEP_UP_PERMILLE_MAX = 2000;

// Within a pack the levels rise with their number at least this much (rank correlation), by the
// grade and by the independent count of deductions alike.
inline constexpr double RISE_CORRELATION_MIN = 0.9;

// What the levels of one pack look like and how hard they are.
struct PackPlan {
    int32_t sideMin = 0;  // rows and columns each lie in [sideMin, sideMax]
    int32_t sideMax = 0;
    int32_t answersMin = 0;  // number of slots (answers in the catalogue)
    int32_t answersMax = 0;
    int32_t sameLengthMin = 1;  // fewest answers of any one length (1: a length may be unique)
    int32_t sameLengthMax = 0;  // most answers that may share one length
    int32_t revealsMin = 0;     // revealed cells
    int32_t revealsMax = 0;
    Technique techniqueMin = Technique::None;  // the hardest technique a level needs lies in
    Technique techniqueMax = Technique::None;  // [techniqueMin, techniqueMax]
    int32_t gradeMin = 0;  // the grade lies in [gradeMin, gradeMax]: each pack starts a little
    int32_t gradeMax = 0;  // above the middle of the one before
    int32_t blockPermilleMin = 0;  // share of cells first blocked when a shape is drawn
    int32_t blockPermilleMax = 0;
    int32_t digitCount = 10;    // how many distinct digits a level's fill draws from
    int32_t alikePermille = 0;  // chance that a new answer copies part of an answer of its length
    uint64_t seed = 0;          // the seed the shipped pack was generated from
    // What keeps a level hard by reasoning rather than by reading.
    int32_t digitsMin = 0;          // distinct digits in the solution
    int32_t lengthMax = 1000;       // digits of the longest answer
    int32_t nearPairsMax = 1000;    // pairs of same-length answers one changed digit apart
    int32_t crossingChecksMin = 0;  // crossing checks (and stronger steps) the solving needs
    // The pack is chosen from a pool of this many permille of its levels: a larger pool lets the
    // levels agree better by both measures, a smaller one keeps packs of rare levels quick to make.
    int32_t poolPermille = 6000;
    // Levels that need a technique random fills seldom ask for are climbed to it: from a drawn
    // level, digits are changed and reveals taken away one at a time, keeping a change while the
    // level still solves with the plan's techniques and is no easier, until it needs
    // `climbTarget` or `climbSteps` changes have been tried (0: no climbing); a level that comes
    // to need a trial on the way climbs on for `chainSteps` changes more.
    Technique climbTarget = Technique::None;
    int32_t climbSteps = 0;
    int32_t chainSteps = 0;
    // At least this share of the pack's levels need the climb target or more; the rest the
    // technique below it.
    int32_t targetSharePermille = 0;
    int32_t climbFromGrade = 0;  // the grade a climb's drawn level needs (0: gradeMin)
    // A climb that reaches its target comes gently back down: reveals are added and digits
    // changed, keeping a change while the level needs the climb target and no more (and its
    // crossing checks) and is easier, until its grade is at most a grade drawn for it evenly on
    // a log scale in [settleGradeMin, settleGradeMax], or `settleSteps` changes have been tried
    // (0: the level stays where the climb left it). Reaching a technique takes many crossing
    // checks, which a pack's first levels must not ask for yet.
    int32_t settleSteps = 0;
    int32_t settleGradeMin = 0;
    int32_t settleGradeMax = 0;
};

// The whole content plan, pack 0 (the first the player sees) to pack 6.
const std::array<PackPlan, PACK_COUNT>& PackPlans();

// The plan as a printed table.
std::string FormatPlanTable();

}  // namespace slotwise
