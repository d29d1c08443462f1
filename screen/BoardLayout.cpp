/*
 * Turns screen size and grid dimensions into cell centres, then turns the corner centres into the
 * rectangle and background around them. The vertical start can come from the panel's centre
 * through BoardTopFromPanelCentre. Cell views carry their row and column in their object names,
 * which are built and parsed here, so both directions must keep the same format. The functions
 * share no state.
 */
#include "screen/BoardLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "progress/Common.h"

namespace slotwise {

CellLayout ComputeCellLayout(float screenWidth, float screenHeight, int32_t rows, int32_t cols,
                             float top) {
    CellLayout out;
    if (rows <= 0 || cols <= 0) {
        return out;
    }
    // On a 1000 wide screen a 7 x 7 board gets steps of 980 / 7 = 140.
    const float divisor = static_cast<float>(std::max({rows, cols, int32_t{7}}));
    float d = screenWidth * 0.98f / divisor;
    float y = top - d * 0.5f;
    const float room =
        y - (d + screenHeight / Common::DESIGN_SCR_HEIGHT * Common::BOTTOM_BAR_HEIGHT);
    // The gap under the panel keeps half of the first, larger step even when the step shrinks
    // here. Since divisor is at least rows, the new step fits all rows into room.
    if (d * static_cast<float>(rows) > room) {
        d = room / divisor;
    }
    out.cellSize = d;
    y = y - d * 0.5f;
    // One step left of the first centre, because the loop adds d before storing: with d = 140 and
    // seven columns x0 is -60, and the centres run from 80 to 920.
    const float x0 = (screenWidth - d * static_cast<float>(cols)) * 0.5f - d * 0.5f;
    out.centres = Grid<Vec2f>(rows, cols);
    for (int32_t i = 0; i < rows; ++i) {
        float x = x0;
        for (int32_t j = 0; j < cols; ++j) {
            x = x + d;
            out.centres.At(i, j) = Vec2f{x, y};
        }
        y = y - d;
    }
    out.leftoverY = y;
    return out;
}

BoardFrame ComputeBoardFrame(float screenWidth, float cellSize, Vec2f topLeft, Vec2f topRight,
                             Vec2f bottomLeft) {
    BoardFrame f;
    // Centres span one step less than the cells: 920 - 80 + 140 = 980.
    f.boardWidth = (topRight.x - topLeft.x) + cellSize;
    f.boardHeight = cellSize + (topLeft.y - bottomLeft.y);
    const float centreY = bottomLeft.y - cellSize * 0.5f + f.boardHeight * 0.5f;
    f.centre = Vec2f{screenWidth * 0.5f, centreY};
    f.drawnWidth = f.boardWidth + 0.6f * cellSize;
    f.drawnHeight = f.boardHeight + 0.6f * cellSize;
    f.boardRect = RectF{screenWidth * 0.5f - f.boardWidth * 0.5f, centreY - f.boardHeight * 0.5f,
                        f.boardWidth, f.boardHeight};
    return f;
}

float BoardTopFromPanelCentre(float panelCentreY, float screenHeight) {
    return panelCentreY -
           Common::SCR_VIEW_HEIGHT * 0.5f * (screenHeight / Common::DESIGN_SCR_HEIGHT);
}

float FrameWidth(int32_t length) {
    return Common::SCR_VIEW_WIDTH_3NUMS + static_cast<float>((length - 3) * Common::WIDTH_STEP);
}

float FrameHeight() {
    return Common::FRAME_HEIGHT;
}

int32_t FrameCellWidth(int32_t length) {
    return Common::CellSize_W_3NUMS + (length - 3) * Common::WIDTH_STEP;
}

int32_t FrameCellHeight() {
    return Common::CellSize_H;
}

std::string CellObjectName(int32_t row, int32_t col, std::string_view solution) {
    std::string name = std::to_string(row);
    name += '_';
    name += std::to_string(col);
    name += '_';
    name += solution;
    return name;
}

namespace {

std::optional<int32_t> ParseDecimal(std::string_view text) {
    int32_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars rejects a leading plus, so it is skipped first.
    if (first != last && *first == '+') {
        ++first;
    }
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || first == last) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Empty parts count: "3_4_" gives row 3, column 4, while "3__4" fails on its empty column. An
// underscore inside the solution makes a fourth part and is refused. Negative numbers pass, so the
// result isn't checked against any board.
std::optional<CellCoord> DecodeCellObjectName(std::string_view name) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = name.find('_', start);
        if (at == std::string_view::npos) {
            parts.push_back(name.substr(start));
            break;
        }
        parts.push_back(name.substr(start, at - start));
        start = at + 1;
    }
    if (parts.size() != 3) {
        return std::nullopt;
    }
    const auto row = ParseDecimal(parts[0]);
    const auto col = ParseDecimal(parts[1]);
    if (!row || !col) {
        return std::nullopt;
    }
    return CellCoord{*row, *col};
}

}  // namespace slotwise
