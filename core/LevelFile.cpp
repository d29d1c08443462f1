/*
 * Turns the text of a level into grids and finds the slots in them. ParseLevelText cuts the text
 * into lines and tokens, reads numbers with ParseLevelInt and stops at the first broken rule, so a
 * caller gets a whole board or one error with its place. BuildOpenGridFrom then derives the open
 * cells from the solution grid, and ScanSlots needs both grids, in the same size. The functions
 * keep no state between calls.
 */
#include "core/LevelFile.h"

#include <charconv>
#include <limits>

namespace slotwise {

namespace {

// The parts are views into text, so its buffer must outlive them. There is at least one part, even
// for empty text, which lets callers read index 0 unchecked; "1,2," gives "1", "2" and "".
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t pos = text.find(sep, start);
        if (pos == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f';
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// A token as an error message quotes it: at most 16 characters, control characters as '?'.
std::string Excerpt(std::string_view token) {
    constexpr size_t kMax = 16;
    std::string text;
    for (size_t i = 0; i < token.size() && i < kMax; ++i) {
        const unsigned char ch = static_cast<unsigned char>(token[i]);
        // Going through unsigned char makes bytes from 0x80 up compare as large, not negative, so
        // each byte of a multi-byte character becomes its own '?'.
        text.push_back(ch < 0x20 || ch >= 0x7f ? '?' : static_cast<char>(ch));
    }
    if (token.size() > kMax) {
        text += "...";
    }
    return text;
}

// Leaves level unset, so Ok() is false for the result.
LevelParse Fail(std::string_view path, int32_t line, std::string reason) {
    LevelParse result;
    result.error = LevelError{std::string(path), line, std::move(reason)};
    return result;
}

}  // namespace

std::string LevelError::Message() const {
    if (line <= 0) {
        return path + ": " + reason;
    }
    return path + ": line " + std::to_string(line) + ": " + reason;
}

LevelError MissingLevelResource(std::string_view path) {
    return UnreadableLevelResource(path, "missing resource");
}

LevelError UnreadableLevelResource(std::string_view path, std::string_view problem) {
    return LevelError{std::string(path), 0, std::string(problem)};
}

// Trims blanks at both ends, takes one sign, then wants digits to the end: " -7 " gives -7, while
// "- 7" fails at the inner blank and "+" fails because nothing follows the sign.
std::optional<int32_t> ParseLevelInt(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    std::string_view body = text.substr(begin, end - begin);
    bool negative = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (body.empty()) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (char ch : body) {
        if (!IsDigit(ch)) {
            return std::nullopt;
        }
        value = value * 10 + (ch - '0');
        // Tested after each digit, so value cannot pass 21474836489 and never overflows 64 bits,
        // however long the text. The limit is one above the 32-bit maximum because -2147483648 is
        // valid; the same digits without a minus are refused by the range test below.
        if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) {
            return std::nullopt;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > std::numeric_limits<int32_t>::max() ||
        value < std::numeric_limits<int32_t>::min()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

LevelParse ParseLevelText(std::string_view path, std::string_view text) {
    // Lines split at every line feed; carriage returns are dropped wherever they stand.
    std::vector<std::string> lines;
    for (std::string_view raw : Split(text, '\n')) {
        std::string line;
        line.reserve(raw.size());
        for (char ch : raw) {
            if (ch != '\r') {
                line.push_back(ch);
            }
        }
        lines.push_back(std::move(line));
    }
    // The empty line after a final line feed is no row line.
    if (lines.size() > 1 && lines.back().empty()) {
        // The size test above keeps the one empty line of an empty text, so lines[0] exists and
        // the header check reports it.
        lines.pop_back();
    }

    std::vector<std::string_view> header = Split(lines[0], ',');
    std::optional<int32_t> rows = ParseLevelInt(header[0]);
    std::optional<int32_t> cols = header.size() > 1 ? ParseLevelInt(header[1]) : std::nullopt;
    if (!rows || !cols) {
        return Fail(path, 1, "header does not hold two integers (rows,cols)");
    }
    // Checked before the grids are made, so a negative or huge size never reaches their
    // constructors.
    if (*rows < 1 || *rows > MAX_BOARD_SIDE || *cols < 1 || *cols > MAX_BOARD_SIDE) {
        return Fail(path, 1,
                    "board size " + std::to_string(*rows) + "x" + std::to_string(*cols) +
                        " is outside 1 to " + std::to_string(MAX_BOARD_SIDE));
    }

    LevelData level;
    level.rowCount = *rows;
    level.colCount = *cols;
    level.solutionGrid = Grid<std::string>(*rows, *cols);
    level.revealGrid = Grid<int32_t>(*rows, *cols, 0);

    for (int32_t r = 0; r < *rows; ++r) {
        const int32_t lineNo = r + 2;
        if (static_cast<size_t>(r + 1) >= lines.size()) {
            return Fail(path, lineNo,
                        "missing row line: the header promises " + std::to_string(*rows) + " rows");
        }
        std::vector<std::string_view> tokens = Split(lines[r + 1], ',');
        // Extra tokens are allowed and ignored, as are lines after the last promised row.
        if (tokens.size() < static_cast<size_t>(*cols)) {
            return Fail(path, lineNo,
                        "row holds " + std::to_string(tokens.size()) +
                            " tokens, the header promises " + std::to_string(*cols));
        }
        for (int32_t c = 0; c < *cols; ++c) {
            std::string_view token = tokens[c];
            std::string where = "token " + std::to_string(c + 1) + " \"" + Excerpt(token) + "\"";
            // The first underscore ends the solution and the flag runs to the next one or the end:
            // "5_1_x" gives solution "5" and flag 1, and the rest is ignored.
            size_t underscore = token.find('_');
            if (underscore == std::string_view::npos) {
                return Fail(path, lineNo, where + " has no underscore");
            }
            std::string_view solution = token.substr(0, underscore);
            std::string_view rest = token.substr(underscore + 1);
            std::string_view flagText = rest.substr(0, rest.find('_'));
            std::optional<int32_t> flag = ParseLevelInt(flagText);
            if (!flag || (*flag != 0 && *flag != 1)) {
                return Fail(path, lineNo, where + " has a flag that is not 0 or 1");
            }
            // Every accepted text is one character long, so in ScanSlots character i of an answer
            // belongs to cell i of its slot.
            if (solution != "-" && (solution.size() != 1 || !IsDigit(solution[0]))) {
                return Fail(path, lineNo, where + " is an open cell whose text is not one digit");
            }
            level.solutionGrid.At(r, c) = std::string(solution);
            level.revealGrid.At(r, c) = *flag;
        }
    }

    LevelParse result;
    result.level = std::move(level);
    return result;
}

Grid<int32_t> BuildOpenGridFrom(const Grid<std::string>& solutionGrid) {
    Grid<int32_t> open(solutionGrid.Rows(), solutionGrid.Cols(), 1);
    for (int32_t r = 0; r < solutionGrid.Rows(); ++r) {
        for (int32_t c = 0; c < solutionGrid.Cols(); ++c) {
            open.At(r, c) = solutionGrid.At(r, c) == "-" ? -1 : 1;
        }
    }
    return open;
}

std::vector<Slot> ScanSlots(const Grid<std::string>& solutionGrid, const Grid<int32_t>& openGrid) {
    std::vector<Slot> slots;
    const int32_t rows = openGrid.Rows();
    const int32_t cols = openGrid.Cols();
    // The run is half-open: from is its first cell and to is one past its last.
    auto addRun = [&](bool horizontal, int32_t line, int32_t from, int32_t to) {
        if (to - from < 3) {
            return;
        }
        Slot slot;
        for (int32_t k = from; k < to; ++k) {
            CellCoord cell = horizontal ? CellCoord{line, k} : CellCoord{k, line};
            slot.cells.push_back(cell);
            slot.answer += solutionGrid.At(cell.row, cell.col);
        }
        slots.push_back(std::move(slot));
    };
    for (int32_t r = 0; r < rows; ++r) {
        int32_t start = 0;
        // c goes one past the last column so that the edge closes a run as a blocked cell does; c
        // == cols is tested first, which keeps At inside the grid. With three open cells, a
        // blocked one and an open one, c = 3 adds cells 0 to 2, and c = 5 offers the single cell
        // 4, which addRun drops.
        for (int32_t c = 0; c <= cols; ++c) {
            if (c == cols || openGrid.At(r, c) != 1) {
                addRun(true, r, start, c);
                start = c + 1;
            }
        }
    }
    // Columns must come after the rows: Puzzle::SelectSlotAtCell takes the first of two slots at a
    // cell as the row slot.
    for (int32_t c = 0; c < cols; ++c) {
        int32_t start = 0;
        for (int32_t r = 0; r <= rows; ++r) {
            if (r == rows || openGrid.At(r, c) != 1) {
                addRun(false, c, start, r);
                start = r + 1;
            }
        }
    }
    return slots;
}

std::string LevelPath(int32_t pack, int32_t level) {
    return "Data/Pack" + std::to_string(pack) + "/lst_" + std::to_string(level);
}

}  // namespace slotwise
