#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ads/BannerSize.h"
#include "core/Types.h"
#include "engine/Geometry.h"

namespace slotwise {

// Points and rectangles in screen pixels (origin bottom-left, y upward). A rectangle's left and
// lower edges belong to it, its right and upper edges do not.
using Vec2f = engine::Vec2;
using RectF = engine::Rect;

// The board's cell step and cell centres for one screen, all in screen pixels and 32-bit floats.
struct CellLayout {
    float cellSize = 1.0f;
    float leftoverY = 1.0f;  // one cell step below the centre line of the last row
    Grid<Vec2f> centres;     // screen centre of every cell, blocked cells included
};

// Lays the board out downward from `top` (the panel's lower edge), centred across the screen.
// Boards smaller than 8 x 8 take the step of a 7 x 7 board; a board that would run into the
// bottom bar shrinks to the room left above it.
CellLayout ComputeCellLayout(float screenWidth, float screenHeight, int32_t rows, int32_t cols,
                             float top);

// Where the board background goes and the rectangle the cells cover, from the screen centres of
// cells (0, 0), (0, last column) and (last row, 0).
struct BoardFrame {
    Vec2f centre;  // screen centre of the background
    float boardWidth = 0.0f;
    float boardHeight = 0.0f;
    float drawnWidth = 0.0f;  // the background reaches 0.3 of a step beyond the cells
    float drawnHeight = 0.0f;
    RectF boardRect;  // the cell steps, without the background's margin
};
BoardFrame ComputeBoardFrame(float screenWidth, float cellSize, Vec2f topLeft, Vec2f topRight,
                             Vec2f bottomLeft);

// The screen y of the panel's lower edge, from its centre: its design height scales with the
// screen height.
float BoardTopFromPanelCentre(float panelCentreY, float screenHeight);

// Frame and button sizes of the sequence panel, in panel units, for sequences of `length`.
float FrameWidth(int32_t length);
float FrameHeight();
int32_t FrameCellWidth(int32_t length);
int32_t FrameCellHeight();

// "<row>_<col>_<solution>".
std::string CellObjectName(int32_t row, int32_t col, std::string_view solution);

// Row and column of a cell view's name; nullopt unless the name has exactly three parts with
// decimal row and column.
std::optional<CellCoord> DecodeCellObjectName(std::string_view name);

}  // namespace slotwise
