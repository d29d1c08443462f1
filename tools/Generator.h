#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/Board.h"
#include "tools/Grader.h"
#include "tools/Plan.h"
#include "tools/Rng.h"

namespace slotwise {

struct GeneratedLevel {
    Board board;
    GradeResult grade;
};

// A symmetric board shape within the plan's size and answer counts: connected, every open cell in
// a slot, no row or column left wholly blocked. Open cells hold 0 until filled. Nullopt when this
// draw did not meet the plan (the caller draws again).
std::optional<Board> DrawShape(const PackPlan& plan, Rng& rng);

// Gives every open cell a digit, slot by slot along the crossings; a new answer often copies the
// digits of an earlier answer of its length so that answers look alike.
void FillDigits(Board& board, const PackPlan& plan, Rng& rng);

// Chooses the reveals: enough for the level to be solved with the plan's techniques, then as
// few as stay so, then padded to the plan's minimum. Returns the final grade, or nullopt when the
// level cannot be brought into the plan's band.
std::optional<GradeResult> ChooseReveals(Board& board, const PackPlan& plan, Rng& rng);

// Climbs a solved level (with its grade) towards the plan's climb target: see PackPlan. Returns
// the final grade when the level then meets the plan, else nullopt.
std::optional<GradeResult> ClimbLevel(Board& board, const PackPlan& plan, GradeResult grade,
                                      Rng& rng);

// One attempt at a level from its own seed.
std::optional<GeneratedLevel> GenerateLevel(const PackPlan& plan, uint64_t seed);

// `count` different levels of a pack, easiest first. The same plan and seed give the same levels
// whatever the number of worker threads.
struct GeneratedPack {
    std::vector<GeneratedLevel> levels;
    int64_t attempts = 0;  // levels drawn, including those that missed the plan
};
GeneratedPack GeneratePack(const PackPlan& plan, uint64_t seed, int32_t count, int32_t threads);

}  // namespace slotwise
