#include "tools/Plan.h"

#include <cstdio>

namespace slotwise {

namespace {

using T = Technique;

// Boards stay within 12 columns so that cells keep a comfortable size on a portrait phone.
// Difficulty comes from reasoning, not size or reading: stronger techniques, answers that share
// runs of digits, more crossings, fewer reveals; while every level keeps six digits or more, short
// answers, panel groups of at most twelve and few answers one digit apart. Each pack's grade band
// starts a little above the middle of the pack before.
// clang-format off
constexpr std::array<PackPlan, PACK_COUNT> PLANS = {{
    // side    answers  same length  reveals  techniques (hardest needed)          grade          blocks    digits alike seed           digits longest one-digit
    // min max min max  min max      min max  min               max                min   max      min  max  (permille)                at least answer pairs
    {5,   6,   4,  10,  1,  3,       4,  14,  T::SingleSlot,    T::SingleSlot,     0,    450,    250, 420, 10,    0,    0x51071001ULL, 6,  6,  0},
    {6,   7,   6,  14,  1,  5,       3,  14,  T::SingleSlot,    T::SingleAnswer,   340,  800,    250, 380, 10,    150,  0x51071002ULL, 6,  7,  1},
    {7,   8,   10, 20,  1,  7,       2,  16,  T::SingleAnswer,  T::SingleAnswer,   500,  1100,   280, 380, 8,     300,  0x51071003ULL, 6,  8,  1},
    {8,   9,   14, 28,  1,  9,       1,  18,  T::SingleAnswer,  T::CrossingCheck,  740,  2500,   250, 350, 7,     450,  0x51071004ULL, 6,  9,  2},
    {9,   10,  18, 36,  2,  12,      0,  20,  T::CrossingCheck, T::CrossingCheck,  1000, 3500,   230, 330, 6,     600,  0x51071005ULL, 6,  9,  2},
    {10,  11,  22, 44,  2,  12,      0,  22,  T::CrossingCheck, T::Lookahead,      1500, 6000,   220, 320, 6,     700,  0x51071006ULL, 6,  9,  3},
    {11,  12,  26, 56,  3,  12,      0,  24,  T::Lookahead,     T::Lookahead,      2900, 10000,  200, 300, 6,     800,  0x51071007ULL, 6,  9,  3},
}};
// clang-format on

}  // namespace

const std::array<PackPlan, PACK_COUNT>& PackPlans() {
    return PLANS;
}

std::string FormatPlanTable() {
    std::string text =
        "pack  size            answers  same-length  reveals  techniques                        "
        "grade        digits  longest  one-digit pairs  seed\n";
    for (int32_t p = 0; p < PACK_COUNT; ++p) {
        const PackPlan& plan = PLANS[p];
        char line[256];
        std::snprintf(line, sizeof(line),
                      "%-5d %2dx%-2d to %2dx%-2d   %3d-%-3d  %2d-%-8d  %2d-%-4d  %-14s to %-14s "
                      "%4d-%-6d  >=%-4d  <=%-5d  <=%-14d 0x%llx\n",
                      p, plan.sideMin, plan.sideMin, plan.sideMax, plan.sideMax, plan.answersMin,
                      plan.answersMax, plan.sameLengthMin, plan.sameLengthMax, plan.revealsMin,
                      plan.revealsMax, TechniqueName(plan.techniqueMin),
                      TechniqueName(plan.techniqueMax), plan.gradeMin, plan.gradeMax,
                      plan.digitsMin, plan.lengthMax, plan.nearPairsMax,
                      static_cast<unsigned long long>(plan.seed));
        text += line;
    }
    return text;
}

}  // namespace slotwise
