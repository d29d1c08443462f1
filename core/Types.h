#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace slotwise {

// The text of a file, or, when there is none, why: "missing resource", "is a folder", ...
struct TextRead {
    std::optional<std::string> text;
    std::string problem;
};

// A colour as 8-bit red, green, blue and alpha (255 is opaque).
struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A board position, counted from 0 at the top-left.
struct CellCoord {
    int32_t row = 0;
    int32_t col = 0;
    friend bool operator==(const CellCoord&, const CellCoord&) = default;
};

// One run of three or more open cells.
struct Slot {
    std::vector<CellCoord> cells;  // left to right, or top to bottom
    std::string answer;            // the cells' solution texts, concatenated
    std::string placed;            // the sequence the slot holds; empty when none
};

// A rectangular grid stored row by row, addressed as (row, col).
template <typename T>
class Grid {
  public:
    Grid() = default;
    Grid(int32_t rows, int32_t cols, const T& fill = T())
        : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows) * cols, fill) {}

    int32_t Rows() const { return rows_; }
    int32_t Cols() const { return cols_; }
    bool Empty() const { return cells_.empty(); }
    bool Contains(int32_t r, int32_t c) const { return r >= 0 && c >= 0 && r < rows_ && c < cols_; }

    T& At(int32_t r, int32_t c) { return cells_[Index(r, c)]; }
    const T& At(int32_t r, int32_t c) const { return cells_[Index(r, c)]; }

    friend bool operator==(const Grid&, const Grid&) = default;

  private:
    size_t Index(int32_t r, int32_t c) const { return static_cast<size_t>(r) * cols_ + c; }

    int32_t rows_ = 0;
    int32_t cols_ = 0;
    std::vector<T> cells_;
};

}  // namespace slotwise
