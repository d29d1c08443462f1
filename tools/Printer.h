#pragma once

#include <cstdint>
#include <string>

namespace slotwise {

struct PrintResult {
    int32_t exitCode = 0;  // 0 printed, 2 the file is missing or malformed
    std::string out;       // the listing
    std::string err;       // the reader's error and the rules' log lines
};

// Loads a level file through the puzzle rules, as the game screen's set-up does, and lists the
// board (solution, open and blocked cells, reveals), the numbered slots with their answers, the
// catalogue groups after the shuffle and every panel frame as the panel receives it. The shuffle
// draws from a random source seeded with `seed`.
PrintResult PrintLevel(const std::string& path, uint64_t seed);

}  // namespace slotwise
