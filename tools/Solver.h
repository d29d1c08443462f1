#pragma once

#include <cstdint>
#include <vector>

#include "tools/Board.h"

namespace slotwise {

// How many distinct solution grids a level has, counted up to a limit.
struct SolveResult {
    int64_t count = 0;  // distinct grids found, at most the limit
    int64_t nodes = 0;  // placements tried: the search effort
    std::vector<std::vector<int8_t>>
        solutions;  // the first grids found (digit per cell, -1 blocked)
};

// Counts the ways to give every slot one answer of the level's answer multiset (each answer used
// as often as it occurs) so that crossing slots agree and every revealed digit is kept. Equal
// answers are one word, so grids are counted, not permutations of equal answers. Stops at `limit`
// grids; keeps up to `keep` of them.
SolveResult CountSolutions(const Board& board, int64_t limit = 2, int32_t keep = 0);

}  // namespace slotwise
