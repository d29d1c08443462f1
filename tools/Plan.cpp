#include "tools/Plan.h"

#include <cstdio>
#include <string>

namespace slotwise {

namespace {

using T = Technique;

// Boards stay within 12 columns so that cells keep a comfortable size on a portrait phone.
// Difficulty comes from reasoning, not size or reading: each pack climbs a rung of techniques
// (single answers; an answer that fits one slot; both on larger boards; crossing checks; several
// crossings taken together in every level of pack 4, and nothing beyond; a short trial in every
// level of pack 5; a deep chain in most of pack 6, a short trial in the rest), with larger
// answer groups, answers that share runs of digits and fewer reveals; while every level from
// pack 2 on uses nine digits or more, no answer repeats, answers stay short, panel groups hold
// at most twelve and at most two pairs are one digit apart. Each pack's grade band starts about
// the middle of the pack before. Random fills almost never need more than crossing checks (a
// crossing group not once in thirty thousand draws, a trial once in a few thousand), so packs 4
// to 6 climb their levels to their technique from drawn levels that need crossing checks, and
// pack 4's levels, which the climb leaves needing many crossing checks, settle back down to
// grades spread from a little above pack 3's middle to the top of the pack.
// clang-format off
constexpr std::array<PackPlan, PACK_COUNT> PLANS = {{
    // side    answers  same length  reveals  techniques (hardest needed)          grade          blocks    digits alike seed           digits longest one-digit crossing
    // min max min max  min max      min max  min               max                min   max      min  max  (permille)                at least answer pairs     checks
    {5,   6,   4,  10,  1,  3,       4,  14,  T::SingleAnswer,  T::SingleAnswer,   0,    100000, 250, 420, 10,    0,    0x51072001ULL, 6,  6,  0, 0},
    {6,   7,   6,  14,  3,  5,       3,  14,  T::SingleSlot,    T::SingleSlot,     0,    100000, 250, 380, 10,    900,  0x51072002ULL, 6,  7,  1, 0},
    {7,   8,   10, 20,  4,  7,       2,  16,  T::SingleSlot,    T::SingleSlot,     400,  100000, 280, 380, 10,    900,  0x51072003ULL, 9,  8,  2, 0},
    {8,   9,   14, 28,  2,  9,       1,  18,  T::CrossingCheck, T::DeepChain,      800,  100000, 250, 350, 10,    450,  0x51072004ULL, 9,  9,  2, 1},
    {9,   10,  18, 36,  3,  12,      0,  20,  T::CrossingGroup, T::CrossingGroup,  600,  100000, 230, 330, 10,    600,  0x51072005ULL, 9,  9,  2, 6,  2000, T::CrossingGroup, 600, 0,  1000, 600, 500, 1000, 60000},
    {10,  11,  22, 44,  3,  12,      0,  22,  T::ShortTrial,    T::DeepChain,      6800, 100000, 220, 320, 10,    700,  0x51072006ULL, 9,  9,  2, 10, 1500, T::ShortTrial, 300, 0,    1000},
    {11,  12,  26, 56,  4,  12,      0,  24,  T::ShortTrial,    T::DeepChain,      17700, 100000, 200, 300, 10,    800,  0x51072007ULL, 9,  9,  2, 14, 1400, T::DeepChain,  300, 1500, 500, 8900},
}};
// clang-format on

}  // namespace

const std::array<PackPlan, PACK_COUNT>& PackPlans() {
    return PLANS;
}

std::string FormatPlanTable() {
    std::string text =
        "pack  size            answers  same-length  reveals  techniques                        "
        "grade          digits  longest  one-digit pairs  crossing checks  seed          "
        "climbed to\n";
    for (int32_t p = 0; p < PACK_COUNT; ++p) {
        const PackPlan& plan = PLANS[p];
        std::string climb = "-";
        if (plan.climbSteps > 0) {
            climb = std::string(TechniqueName(plan.climbTarget)) +
                    " in >=" + std::to_string(plan.targetSharePermille / 10) + "%";
            if (plan.settleSteps > 0) {
                climb += ", settled to " + std::to_string(plan.settleGradeMin) + "-" +
                         std::to_string(plan.settleGradeMax);
            }
        }
        char line[320];
        std::snprintf(line, sizeof(line),
                      "%-5d %2dx%-2d to %2dx%-2d   %3d-%-3d  %2d-%-8d  %2d-%-4d  %-14s to %-14s "
                      "%4d-%-8d  >=%-4d  <=%-5d  <=%-14d >=%-14d 0x%-11llx %s\n",
                      p, plan.sideMin, plan.sideMin, plan.sideMax, plan.sideMax, plan.answersMin,
                      plan.answersMax, plan.sameLengthMin, plan.sameLengthMax, plan.revealsMin,
                      plan.revealsMax, TechniqueName(plan.techniqueMin),
                      TechniqueName(plan.techniqueMax), plan.gradeMin, plan.gradeMax,
                      plan.digitsMin, plan.lengthMax, plan.nearPairsMax, plan.crossingChecksMin,
                      static_cast<unsigned long long>(plan.seed), climb.c_str());
        text += line;
    }
    return text;
}

}  // namespace slotwise
