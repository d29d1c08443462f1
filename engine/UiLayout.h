#pragma once

// Layouts that place the children of an element: a grid and a row.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Types.h"
#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/UiRect.h"

namespace slotwise::engine {

// Places the shown children of its element in a grid of equal cells, row by row from the
// upper-left, as many columns as the width allows (at least one). Each child's rectangle takes
// the cell size, anchored at the upper-left.
class GridLayout : public Component {
  public:
    GridLayout() = default;
    explicit GridLayout(Vec2 cellSize, Vec2 spacing = {}, Rect padding = {})
        : cellSize_(cellSize), spacing_(spacing), padding_(padding) {}
    void SetCellSize(Vec2 size);
    Vec2 CellSize() const { return cellSize_; }
    void SetSpacing(Vec2 spacing);
    Vec2 Spacing() const { return spacing_; }
    // Inner margins: x left, y top, width right, height bottom.
    void SetPadding(Rect padding);
    Rect Padding() const { return padding_; }

  private:
    Vec2 cellSize_{100.0f, 100.0f};
    Vec2 spacing_;
    Rect padding_;
};

// Places the shown children of its element side by side from the left, each keeping its own
// size, anchored at the upper-left and offset so that its pivot sits where it belongs; when
// fitWidth is set the element's width grows or shrinks to hold them all.
class RowLayout : public Component {
  public:
    RowLayout() = default;
    explicit RowLayout(float spacing, Rect padding = {}, bool fitWidth = true)
        : spacing_(spacing), padding_(padding), fitWidth_(fitWidth) {}
    void SetSpacing(float spacing);
    float Spacing() const { return spacing_; }
    // Inner margins: x left, y top, width right, height bottom.
    void SetPadding(Rect padding);
    Rect Padding() const { return padding_; }
    void SetFitWidth(bool fit);
    bool FitWidth() const { return fitWidth_; }

  private:
    float spacing_ = 0.0f;
    Rect padding_;
    bool fitWidth_ = true;
};

}  // namespace slotwise::engine
