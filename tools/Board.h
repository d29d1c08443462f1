#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelFile.h"

namespace slotwise {

// A level as the tools work on it: one digit per open cell, cells addressed by index
// row * cols + col.
struct Board {
    int32_t rows = 0;
    int32_t cols = 0;
    std::vector<int8_t> digit;    // 0..9, or BLOCKED
    std::vector<uint8_t> reveal;  // 1 when the cell shows its digit from the start

    static constexpr int8_t BLOCKED = -1;

    Board() = default;
    Board(int32_t rowCount, int32_t colCount)
        : rows(rowCount),
          cols(colCount),
          digit(static_cast<size_t>(rowCount) * colCount, BLOCKED),
          reveal(static_cast<size_t>(rowCount) * colCount, 0) {}

    int32_t CellCount() const { return rows * cols; }
    int32_t Index(int32_t r, int32_t c) const { return r * cols + c; }
    bool Open(int32_t index) const { return digit[index] != BLOCKED; }
    bool Open(int32_t r, int32_t c) const {
        return r >= 0 && c >= 0 && r < rows && c < cols && Open(Index(r, c));
    }
    int32_t OpenCount() const;
    int32_t RevealCount() const;

    friend bool operator==(const Board&, const Board&) = default;
};

// One slot by cell indices, numbered as the game numbers them.
struct BoardSlot {
    std::vector<int32_t> cells;
    std::string answer;
};

// The board of a parsed level file (open cells hold one digit once the reader accepts them).
Board BoardFromLevel(const LevelData& level);
LevelData LevelFromBoard(const Board& board);

// Reads a level file from disk: the board, or the reader's error.
struct BoardLoad {
    std::optional<Board> board;
    LevelError error;
};
BoardLoad LoadBoardFile(const std::string& path);

// The shipped form: header "rows,cols", one line per row of "<digit>_<flag>" or "-_0" tokens,
// line feeds only, a final line feed.
std::string WriteLevelText(const Board& board);

// Empty when the text is exactly the shipped form; otherwise the first deviation.
std::string StrictGrammarProblem(std::string_view text);

// The slots in the game's numbering (row slots, then column slots).
std::vector<BoardSlot> BoardSlots(const Board& board);

// Open cells that lie in no slot.
std::vector<int32_t> CellsOutsideSlots(const Board& board);

// Number of 4-connected groups of open cells.
int32_t OpenComponentCount(const Board& board);

// The groups of open cells joined across edges: each cell's group number (-1 for a blocked
// cell), numbered in the order their first cells come row by row; sizes[g] is group g's size.
std::vector<int32_t> OpenComponents(const Board& board, std::vector<int32_t>& sizes);

// The solution grid with its blocked cells in the smallest of the board's rotations and
// mirror images, so that boards that differ only by turning or flipping compare equal.
std::string CanonicalSolution(const Board& board);

// The blocked pattern alone, in the same smallest image: boards whose blocked cells differ only
// by turning or flipping have the same key.
std::string PatternKey(const Board& board);

}  // namespace slotwise
