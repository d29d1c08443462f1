#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "tools/Board.h"

namespace slotwise {

// A node budget that never runs out.
inline constexpr int64_t UNLIMITED_NODES = std::numeric_limits<int64_t>::max();

// The search effort the level tools allow a level unless told otherwise: search nodes for the
// solution count, looks over the board for the grade. Every shipped level needs a few hundred
// nodes and at most a couple of thousand looks.
inline constexpr int64_t DEFAULT_SEARCH_BUDGET = 200'000;

// How many distinct solution grids a level has, counted up to a limit.
struct SolveResult {
    int64_t count = 0;         // distinct grids found, at most the limit
    int64_t nodes = 0;         // placements tried: the search effort
    bool outOfBudget = false;  // the search stopped at its node budget: count is a lower bound
    std::vector<std::vector<int8_t>>
        solutions;  // the first grids found (digit per cell, -1 blocked)
};

// Counts the ways to give every slot one answer of the level's answer multiset (each answer used
// as often as it occurs) so that crossing slots agree and every revealed digit is kept. Equal
// answers are one word, so grids are counted, not permutations of equal answers. Stops at `limit`
// grids, or once `budget` search nodes are spent; keeps up to `keep` grids. A board without a
// slot counts one (empty) grid: the level tools refuse such a level before they count.
SolveResult CountSolutions(const Board& board, int64_t limit = 2, int32_t keep = 0,
                           int64_t budget = UNLIMITED_NODES);

}  // namespace slotwise

namespace slotwise {

// A second measure of a level's difficulty, apart from the grade: the candidates a plain
// propagation rules out on its way to the solution. Every slot starts with the answers of its
// length that agree with the revealed digits; a candidate goes when a cell it would fill finds
// no candidate of the crossing slot with that digit there, an answer placed leaves the other
// slots of its length, a slot left one candidate takes it, and an answer left one slot takes it.
// Every removal and every placement is one deduction. Where the propagation stalls, each
// candidate still open counts as one more.
struct DeductionCount {
    int32_t deductions = 0;
    bool solved = false;  // the propagation alone reached the solution
};
DeductionCount CountDeductions(const Board& board);

}  // namespace slotwise
