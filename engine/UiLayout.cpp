/*
 * Places the children of grids and rows by rewriting their anchors, offsets and size deltas.
 * Setters only store a value and mark the layout dirty; the work happens in LayOut, which arranges
 * an object and then descends, so parents are settled before their children are measured.
 */
#include "engine/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/UiFrame.h"

namespace slotwise::engine {

void GridLayout::SetCellSize(Vec2 size) {
    cellSize_ = size;
    GetEngine().MarkLayoutDirty();
    GetEngine().MarkChanged();
}

void GridLayout::SetSpacing(Vec2 spacing) {
    spacing_ = spacing;
    GetEngine().MarkLayoutDirty();
    GetEngine().MarkChanged();
}

void GridLayout::SetPadding(Rect padding) {
    padding_ = padding;
    GetEngine().MarkLayoutDirty();
    GetEngine().MarkChanged();
}

void RowLayout::SetSpacing(float spacing) {
    spacing_ = spacing;
    GetEngine().MarkLayoutDirty();
    GetEngine().MarkChanged();
}

void RowLayout::SetPadding(Rect padding) {
    padding_ = padding;
    GetEngine().MarkLayoutDirty();
    GetEngine().MarkChanged();
}

void RowLayout::SetFitWidth(bool fit) {
    fitWidth_ = fit;
    GetEngine().MarkLayoutDirty();
    GetEngine().MarkChanged();
}

namespace detail {

void UiAccess::LayOut(Object& object) {
    if (object.IsDestroyed()) {
        return;
    }
    // Has to come before the descent: the children's boxes are computed from what it writes.
    Arrange(object);
    const std::vector<Object*> children = object.Children();
    for (Object* child : children) {
        LayOut(*child);
    }
}

void UiAccess::Arrange(Object& object) {
    if (object.IsDestroyed()) {
        return;
    }
    UiRect* own = object.Ui();
    if (own != nullptr) {
        // Read once, before any child moves, and right only if the ancestors have been arranged
        // already.
        const Rect box = detail::ComputeUiFrame(object).box;
        if (const GridLayout* grid = object.Get<GridLayout>()) {
            const Vec2 cell = grid->CellSize();
            const Vec2 spacing = grid->Spacing();
            const Rect pad = grid->Padding();
            const float inner = box.width - pad.x - pad.width;
            // With 200 inside, cells of 90 and spacing 20, 220 / 110 gives 2 columns; a width too
            // small for one cell still gives 1.
            const int columns = std::max(
                1, static_cast<int>(std::floor((inner + spacing.x) / (cell.x + spacing.x))));
            int index = 0;
            for (Object* child : object.Children()) {
                UiRect* r = child->Ui();
                // Children that are hidden or ignore the layout keep their rectangles and leave no
                // gap.
                if (r == nullptr || !child->IsShown() || r->IgnoresLayout()) {
                    continue;
                }
                const int row = index / columns;
                const int col = index % columns;
                ++index;
                const float left = pad.x + static_cast<float>(col) * (cell.x + spacing.x);
                const float top = pad.y + static_cast<float>(row) * (cell.y + spacing.y);
                r->anchorLow_ = {0.0f, 1.0f};
                r->anchorHigh_ = {0.0f, 1.0f};
                r->sizeDelta_ = cell;
                // The pivot is measured from the bottom, so its distance from the top is the
                // remaining share: a pivot y of 0 in a cell 80 high at top 0 gives -80.
                r->offset_ = {left + cell.x * r->pivot_.x, -(top + cell.y * (1.0f - r->pivot_.y))};
            }
        }
        if (const RowLayout* row = object.Get<RowLayout>()) {
            const Rect pad = row->Padding();
            float x = pad.x;
            int count = 0;
            for (Object* child : object.Children()) {
                UiRect* r = child->Ui();
                if (r == nullptr || !child->IsShown() || r->IgnoresLayout()) {
                    continue;
                }
                // A child's size must not depend on the row's width (its anchors meet).
                const float w = (r->anchorHigh_.x - r->anchorLow_.x) * box.width + r->sizeDelta_.x;
                const float h = (r->anchorHigh_.y - r->anchorLow_.y) * box.height + r->sizeDelta_.y;
                // Stores the size the child has now, since the anchor span that was part of it
                // disappears with the next two lines.
                r->sizeDelta_ = {w, h};
                r->anchorLow_ = {0.0f, 1.0f};
                r->anchorHigh_ = {0.0f, 1.0f};
                r->offset_ = {x + w * r->pivot_.x, -(pad.y + h * (1.0f - r->pivot_.y))};
                x += w + row->Spacing();
                ++count;
            }
            if (row->FitWidth()) {
                // An empty row has no trailing spacing to take off and ends up as wide as its left
                // and right padding.
                const float total = (count > 0 ? x - row->Spacing() : x) + pad.width;
                const float span = box.width - own->sizeDelta_.x;  // width given by the anchors
                // The box width is anchor span plus delta, so only the delta is set to make the
                // two add up to total.
                own->sizeDelta_.x = total - span;
            }
        }
    }
}

}  // namespace detail
}  // namespace slotwise::engine
