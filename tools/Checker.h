#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/Solver.h"

namespace slotwise {

struct CheckReport {
    std::vector<std::string> problems;  // "<file>: <problem>", in pack and level order
    int32_t filesChecked = 0;
    int32_t outOfBudget = 0;  // levels whose solution count or grade ran out of budget
};

// Validates a whole level folder (the one holding Pack0 to Pack6): every file present and in the
// shipped grammar, at least one slot, every open cell in a slot, the open cells connected, exactly
// one solution, the size, reveals, techniques and grade within the pack's plan, each pack in grade
// order, and no two levels alike (equal solution grids, also when turned or mirrored). The levels
// must be one designed puzzle: every slot crossing another, all slots joined, blocked cells
// symmetric, at least half the board open, no blocked pattern more than twice in a pack; and each
// pack's first levels a gentle step up from the middle of the pack before. And hard by reasoning,
// not by reading: the pack's least number of distinct digits, its longest answer, its most answers
// of one length and its most pairs of answers one digit apart. A level's solution count and grade
// each get `budget` (search nodes, looks over the board); one that runs out is a problem.
CheckReport CheckLevelFolder(const std::filesystem::path& folder,
                             int64_t budget = DEFAULT_SEARCH_BUDGET);

// The file of a level inside a level folder: "Pack<p>/lst_<l>.txt".
std::string LevelFileName(int32_t pack, int32_t level);

}  // namespace slotwise
