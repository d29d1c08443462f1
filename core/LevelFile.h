#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Types.h"

namespace slotwise {

// Boards are between 1 and this many cells in each direction.
inline constexpr int32_t MAX_BOARD_SIDE = 32;

// The largest level file read. A full 32 x 32 board takes about 4 KB; anything far bigger is not
// a level and is refused before it is read.
inline constexpr size_t MAX_LEVEL_FILE_BYTES = 64 * 1024;

// What is wrong with a level file, and where. `line` counts from 1 (the header); 0 means the
// whole file (a missing resource).
struct LevelError {
    std::string path;
    int32_t line = 0;
    std::string reason;

    // "<path>: line <n>: <reason>", or "<path>: <reason>" when no line applies.
    std::string Message() const;
};

// The board of one level file, as the reader returns it.
struct LevelData {
    int32_t rowCount = 0;
    int32_t colCount = 0;
    Grid<std::string> solutionGrid;  // "-" for a blocked cell
    Grid<int32_t> revealGrid;        // 1: shown from the start, 0: starts empty
};

// Either a board or the reason it could not be read.
struct LevelParse {
    std::optional<LevelData> level;
    LevelError error;
    bool Ok() const { return level.has_value(); }
};

// Reads the text of a level file (header "rows,cols", then one line of "<text>_<flag>" tokens per
// row). Never asserts on its input: anything outside the grammar is returned as an error.
LevelParse ParseLevelText(std::string_view path, std::string_view text);

// The error for a level whose resource does not exist.
LevelError MissingLevelResource(std::string_view path);
// The error for a level whose resource cannot be had for another reason (a folder, too large, ...).
LevelError UnreadableLevelResource(std::string_view path, std::string_view problem);

// Parses a decimal integer with an optional sign and blanks around it; nullopt when the text is
// anything else or does not fit in 32 bits.
std::optional<int32_t> ParseLevelInt(std::string_view text);

// -1 for a blocked cell (solution text exactly "-"), 1 for an open one.
Grid<int32_t> BuildOpenGridFrom(const Grid<std::string>& solutionGrid);

// Every run of three or more open cells: row slots first (top row down, left to right), then
// column slots (leftmost column first, top to bottom).
std::vector<Slot> ScanSlots(const Grid<std::string>& solutionGrid, const Grid<int32_t>& openGrid);

// The resource path of a level: "Data/Pack<p>/lst_<l>".
std::string LevelPath(int32_t pack, int32_t level);

}  // namespace slotwise
