/*
 * Turns level text into a Board and back, and answers questions about a board's layout.
 * LoadBoardFile reads and parses a file and hands the parsed level to BoardFromLevel; BoardSlots
 * goes the other way through LevelFromBoard so that the game's own scanner finds the slots.
 * StrictGrammarProblem works on raw text alone and does not use the parser. The layout functions
 * share the row * cols + col cell index, and CanonicalSolution and PatternKey both reduce a board
 * to the smallest of its eight images.
 */
#include "tools/Board.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/FileText.h"

namespace slotwise {

int32_t Board::OpenCount() const {
    return static_cast<int32_t>(
        std::count_if(digit.begin(), digit.end(), [](int8_t d) { return d != BLOCKED; }));
}

int32_t Board::RevealCount() const {
    int32_t count = 0;
    for (int32_t i = 0; i < CellCount(); ++i) {
        // A reveal flag on a blocked cell does not count.
        count += (Open(i) && reveal[i] != 0) ? 1 : 0;
    }
    return count;
}

Board BoardFromLevel(const LevelData& level) {
    Board board(level.rowCount, level.colCount);
    for (int32_t r = 0; r < level.rowCount; ++r) {
        for (int32_t c = 0; c < level.colCount; ++c) {
            const std::string& text = level.solutionGrid.At(r, c);
            const int32_t i = board.Index(r, c);
            // Only a text of one decimal digit opens a cell: "7" becomes digit 7, while "-" or
            // "12" leaves the cell blocked and unrevealed, as the constructor set it.
            if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
                board.digit[i] = static_cast<int8_t>(text[0] - '0');
                board.reveal[i] = level.revealGrid.At(r, c) == 1 ? 1 : 0;
            }
        }
    }
    return board;
}

LevelData LevelFromBoard(const Board& board) {
    LevelData level;
    level.rowCount = board.rows;
    level.colCount = board.cols;
    // Both grids start as fully blocked and unrevealed, so the loop writes open cells only and a
    // reveal flag on a blocked cell is dropped.
    level.solutionGrid = Grid<std::string>(board.rows, board.cols, "-");
    level.revealGrid = Grid<int32_t>(board.rows, board.cols, 0);
    for (int32_t r = 0; r < board.rows; ++r) {
        for (int32_t c = 0; c < board.cols; ++c) {
            const int32_t i = board.Index(r, c);
            if (board.Open(i)) {
                level.solutionGrid.At(r, c) =
                    std::string(1, static_cast<char>('0' + board.digit[i]));
                level.revealGrid.At(r, c) = board.reveal[i];
            }
        }
    }
    return level;
}

BoardLoad LoadBoardFile(const std::string& path) {
    BoardLoad result;
    FileText read = ReadFileText(path, MAX_LEVEL_FILE_BYTES);
    // On failure the result carries an error and no board. A missing file gets its own error,
    // apart from one that exists but cannot be read.
    if (!read.text) {
        result.error = read.fault == FileFault::Missing
                           ? MissingLevelResource(path)
                           : UnreadableLevelResource(path, read.problem);
        return result;
    }
    LevelParse parse = ParseLevelText(path, *read.text);
    if (!parse.Ok()) {
        result.error = parse.error;
        return result;
    }
    // parse.level is dereferenced only here, after Ok() has ruled out a failed parse.
    result.board = BoardFromLevel(*parse.level);
    return result;
}

std::string WriteLevelText(const Board& board) {
    std::string text = std::to_string(board.rows) + "," + std::to_string(board.cols) + "\n";
    for (int32_t r = 0; r < board.rows; ++r) {
        for (int32_t c = 0; c < board.cols; ++c) {
            const int32_t i = board.Index(r, c);
            if (c > 0) {
                text += ',';
            }
            // A revealed 7 becomes "7_1" and a hidden one "7_0". A blocked cell is written "-_0"
            // whatever its flag, the only blocked form StrictToken accepts.
            if (board.Open(i)) {
                text += static_cast<char>('0' + board.digit[i]);
                text += board.reveal[i] != 0 ? "_1" : "_0";
            } else {
                text += "-_0";
            }
        }
        text += '\n';
    }
    return text;
}

namespace {

// Accepts 1 to 99 without a leading zero: "10" gives 1 * 10 + 0, while "", "0", "07" and "100"
// give nullopt. The two-character cap also keeps the value from overflowing.
std::optional<int32_t> StrictNumber(std::string_view text) {
    if (text.empty() || text.size() > 2 || text[0] == '0') {
        return std::nullopt;
    }
    int32_t value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') {
            return std::nullopt;
        }
        value = value * 10 + (ch - '0');
    }
    return value;
}

// A blocked cell may carry only the flag 0, so "-_1" is refused although "5_1" passes.
bool StrictToken(std::string_view token) {
    if (token == "-_0") {
        return true;
    }
    return token.size() == 3 && token[0] >= '0' && token[0] <= '9' && token[1] == '_' &&
           (token[2] == '0' || token[2] == '1');
}

}  // namespace

std::string StrictGrammarProblem(std::string_view text) {
    if (text.find('\r') != std::string_view::npos) {
        return "holds a carriage return (line ends must be line feeds only)";
    }
    // Later steps lean on this check: a text ending in a line feed has at least one line, so
    // lines[0] exists, and the search for '\n' in the split loop cannot fail.
    if (text.empty() || text.back() != '\n') {
        return "does not end with a line feed";
    }
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const std::string_view header = lines[0];
    const size_t comma = header.find(',');
    if (comma == std::string_view::npos) {
        return "line 1: header is not \"rows,cols\"";
    }
    const std::optional<int32_t> rows = StrictNumber(header.substr(0, comma));
    // A second comma falls into this part and is refused as a number, so "3,3,3" is no valid
    // header.
    const std::optional<int32_t> cols = StrictNumber(header.substr(comma + 1));
    if (!rows || !cols || *rows > MAX_BOARD_SIDE || *cols > MAX_BOARD_SIDE) {
        return "line 1: header is not \"rows,cols\"";
    }
    // The header is one of the lines, hence the extra one. An empty line at the end counts as a
    // row, so a "2,2" text with two rows and a blank line is reported as holding 3.
    if (lines.size() != static_cast<size_t>(*rows) + 1) {
        return "holds " + std::to_string(lines.size() - 1) + " row lines, the header promises " +
               std::to_string(*rows);
    }
    for (int32_t r = 1; r <= *rows; ++r) {
        std::string_view line = lines[r];
        int32_t count = 0;
        size_t pos = 0;
        while (true) {
            const size_t next = line.find(',', pos);
            // For the last token `next` is npos, and substr cuts the oversized length at the end
            // of the line. An empty line or a trailing comma yields an empty token, which
            // StrictToken refuses.
            const std::string_view token = line.substr(pos, next - pos);
            if (!StrictToken(token)) {
                return "line " + std::to_string(r + 1) + ": token \"" + std::string(token) +
                       "\" is neither \"<digit>_<0|1>\" nor \"-_0\"";
            }
            ++count;
            if (next == std::string_view::npos) {
                break;
            }
            pos = next + 1;
        }
        if (count != *cols) {
            return "line " + std::to_string(r + 1) + ": holds " + std::to_string(count) +
                   " tokens, the header promises " + std::to_string(*cols);
        }
    }
    return {};
}

std::vector<BoardSlot> BoardSlots(const Board& board) {
    const LevelData level = LevelFromBoard(board);
    // Uses the game's scanner rather than a second one here, so that slot numbers and answers
    // agree with the game; only the cell coordinates are converted to indices.
    const std::vector<Slot> slots =
        ScanSlots(level.solutionGrid, BuildOpenGridFrom(level.solutionGrid));
    std::vector<BoardSlot> result;
    result.reserve(slots.size());
    for (const Slot& slot : slots) {
        BoardSlot out;
        out.answer = slot.answer;
        for (const CellCoord& cell : slot.cells) {
            out.cells.push_back(board.Index(cell.row, cell.col));
        }
        result.push_back(std::move(out));
    }
    return result;
}

std::vector<int32_t> CellsOutsideSlots(const Board& board) {
    std::vector<uint8_t> covered(board.CellCount(), 0);
    for (const BoardSlot& slot : BoardSlots(board)) {
        for (int32_t cell : slot.cells) {
            // A cell where two slots cross is simply marked twice.
            covered[cell] = 1;
        }
    }
    std::vector<int32_t> outside;
    for (int32_t i = 0; i < board.CellCount(); ++i) {
        if (board.Open(i) && covered[i] == 0) {
            outside.push_back(i);
        }
    }
    return outside;
}

std::vector<int32_t> OpenComponents(const Board& board, std::vector<int32_t>& sizes) {
    std::vector<int32_t> component(board.CellCount(), -1);
    // Group numbers are taken from the length of `sizes`, so entries left by the caller would
    // shift the numbering.
    sizes.clear();
    std::vector<int32_t> stack;
    for (int32_t start = 0; start < board.CellCount(); ++start) {
        // A group number also serves as the visited mark, so a later start inside a known group is
        // skipped.
        if (!board.Open(start) || component[start] >= 0) {
            continue;
        }
        const int32_t id = static_cast<int32_t>(sizes.size());
        sizes.push_back(0);
        component[start] = id;
        stack.push_back(start);
        while (!stack.empty()) {
            const int32_t cell = stack.back();
            stack.pop_back();
            ++sizes[id];
            const int32_t r = cell / board.cols;
            const int32_t c = cell % board.cols;
            const int32_t dr[4] = {-1, 1, 0, 0};
            const int32_t dc[4] = {0, 0, -1, 1};
            for (int32_t k = 0; k < 4; ++k) {
                // Open checks the bounds and must come before Index: with 3 columns, the cell left
                // of (1,0) would otherwise get index 2, which is (0,2) at the far end of the row
                // above.
                if (board.Open(r + dr[k], c + dc[k])) {
                    const int32_t next = board.Index(r + dr[k], c + dc[k]);
                    if (component[next] < 0) {
                        // Marked when pushed, not when popped. Otherwise a cell with two
                        // neighbours in the group could be stacked twice and counted twice in its
                        // size.
                        component[next] = id;
                        stack.push_back(next);
                    }
                }
            }
        }
    }
    return component;
}

int32_t OpenComponentCount(const Board& board) {
    std::vector<int32_t> sizes;
    OpenComponents(board, sizes);
    return static_cast<int32_t>(sizes.size());
}

namespace {

// The board's text under the smallest of its eight turns and mirror images.
template <typename CellChar>
std::string SmallestImage(const Board& board, CellChar cellChar) {
    std::string best;
    // The three bits combine freely: 1 flips the rows, 2 flips the columns, 4 swaps rows and
    // columns. Two flips, with or without the swap, give eight images.
    for (int32_t transform = 0; transform < 8; ++transform) {
        const bool swap = (transform & 4) != 0;
        const bool flipRows = (transform & 1) != 0;
        const bool flipCols = (transform & 2) != 0;
        const int32_t outRows = swap ? board.cols : board.rows;
        const int32_t outCols = swap ? board.rows : board.cols;
        // The cells follow without row breaks, so the size in front keeps a 2x3 board apart from a
        // 3x2 board with the same run of cells.
        std::string text = std::to_string(outRows) + "x" + std::to_string(outCols) + ":";
        for (int32_t r = 0; r < outRows; ++r) {
            for (int32_t c = 0; c < outCols; ++c) {
                // Maps an output cell back to its source. With transform 5 on a 2x3 board, output
                // (0,0) reads source (1,0) and output (0,1) reads (0,0): the first column from the
                // bottom up, a quarter turn clockwise.
                int32_t sr = swap ? c : r;
                int32_t sc = swap ? r : c;
                if (flipRows) {
                    sr = board.rows - 1 - sr;
                }
                if (flipCols) {
                    sc = board.cols - 1 - sc;
                }
                text += cellChar(board.digit[board.Index(sr, sc)]);
            }
        }
        // The size prefix means no image is empty, so an empty `best` can only be the first pass.
        if (best.empty() || text < best) {
            best = std::move(text);
        }
    }
    return best;
}

}  // namespace

std::string CanonicalSolution(const Board& board) {
    // Reveal flags do not enter the text, so boards that differ only in which digits are shown get
    // the same result.
    return SmallestImage(
        board, [](int8_t d) { return d == Board::BLOCKED ? '-' : static_cast<char>('0' + d); });
}

std::string PatternKey(const Board& board) {
    return SmallestImage(board, [](int8_t d) { return d == Board::BLOCKED ? '#' : '.'; });
}

}  // namespace slotwise
