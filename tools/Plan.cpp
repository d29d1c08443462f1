#include "tools/Plan.h"

#include <cstdio>

namespace slotwise {

namespace {

using T = Technique;

// Boards stay within 12 columns so that cells keep a comfortable size on a portrait phone.
// Difficulty comes from design, not size alone: more answers per length, answers that share
// digits, more crossings, fewer reveals.
constexpr std::array<PackPlan, PACK_COUNT> PLANS = {{
    // side    answers same  reveals  techniques                           blocks    digits alike
    // seed
    {5, 6, 4, 10, 3, 4, 14, T::SingleSlot, T::SingleSlot, 350, 450, 10, 0, 0x51071001ULL},
    {6, 7, 6, 14, 5, 3, 14, T::SingleSlot, T::SingleAnswer, 300, 400, 10, 150, 0x51071002ULL},
    {7, 8, 10, 20, 7, 2, 16, T::SingleAnswer, T::SingleAnswer, 280, 380, 9, 250, 0x51071003ULL},
    {8, 9, 14, 28, 9, 1, 18, T::SingleAnswer, T::DeadEnd, 250, 350, 8, 350, 0x51071004ULL},
    {9, 10, 18, 36, 12, 0, 20, T::DeadEnd, T::DeadEnd, 230, 330, 7, 450, 0x51071005ULL},
    {10, 11, 22, 44, 14, 0, 22, T::DeadEnd, T::Lookahead, 220, 320, 6, 550, 0x51071006ULL},
    {11, 12, 26, 52, 16, 0, 24, T::Lookahead, T::Lookahead, 200, 300, 6, 650, 0x51071007ULL},
}};

}  // namespace

const std::array<PackPlan, PACK_COUNT>& PackPlans() {
    return PLANS;
}

std::string FormatPlanTable() {
    std::string text =
        "pack  size            answers  same-length  reveals  techniques                   seed\n";
    for (int32_t p = 0; p < PACK_COUNT; ++p) {
        const PackPlan& plan = PLANS[p];
        char line[256];
        std::snprintf(
            line, sizeof(line),
            "%-5d %2dx%-2d to %2dx%-2d   %3d-%-3d  <= %-9d  %2d-%-4d  %-13s to %-13s 0x%llx\n", p,
            plan.sideMin, plan.sideMin, plan.sideMax, plan.sideMax, plan.answersMin,
            plan.answersMax, plan.sameLengthMax, plan.revealsMin, plan.revealsMax,
            TechniqueName(plan.techniqueMin), TechniqueName(plan.techniqueMax),
            static_cast<unsigned long long>(plan.seed));
        text += line;
    }
    return text;
}

}  // namespace slotwise
