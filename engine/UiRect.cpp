/*
 * Turns an element's anchors, pivot, offset and size into a frame, and answers geometry queries in
 * canvas units or screen pixels. A query first asks the engine to bring the layout up to date for
 * its element, then rebuilds the frame from the canvas downwards. Setters mark the layout dirty
 * when they change geometry; those that affect only drawing just report a change.
 */
#include "engine/UiRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/UiFrame.h"

namespace slotwise::engine {

namespace detail {

UiFrame CanvasFrame(const Engine& engine) {
    const float s = engine.UiScale();
    UiFrame f;
    // Pixels divided by the interface scale: 1080 pixels at a scale of 2 make a box 540 units
    // high.
    f.box = {0.0f, 0.0f, static_cast<float>(engine.ScreenWidth()) / s,
             static_cast<float>(engine.ScreenHeight()) / s};
    f.pivotPoint = f.box.Centre();
    f.scale = {s, s};
    return f;
}

UiFrame ChildFrame(const UiFrame& parentFrame, const Object& object) {
    return UiAccess::ChildFrame(parentFrame, object);
}

UiFrame UiAccess::ChildFrame(const UiFrame& parentFrame, const Object& object) {
    const UiRect* rect = object.Ui();
    // Layers and objects without a rectangle add nothing of their own, so their children are laid
    // out against the frame above.
    if (rect == nullptr || object.Get<Layer>() != nullptr) {
        return parentFrame;
    }
    const Rect& pb = parentFrame.box;
    const Vec2 low = rect->anchorLow_;
    const Vec2 high = rect->anchorHigh_;
    const Vec2 anchorMin{pb.x + low.x * pb.width, pb.y + low.y * pb.height};
    const Vec2 anchorSize{(high.x - low.x) * pb.width, (high.y - low.y) * pb.height};
    const Vec2 size{anchorSize.x + rect->sizeDelta_.x, anchorSize.y + rect->sizeDelta_.y};
    const Vec2 pivot = rect->pivot_;
    // The pivot doubles as the reference point between the anchors: with both anchors at 1 and an
    // offset x of -20, the pivot sits 20 units inside the parent's right edge.
    const Vec2 pivotPoint{anchorMin.x + anchorSize.x * pivot.x + rect->offset_.x,
                          anchorMin.y + anchorSize.y * pivot.y + rect->offset_.y};
    UiFrame f;
    f.box = {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
    f.pivotPoint = pivotPoint;
    const Vec2 s = object.Scale();
    // Keeps the pivot fixed on screen under scaling. With a parent scale of 2, a pivot at 50 and
    // an own scale of 0.5, the origin moves by 50 and the combined scale is 1, so the pivot still
    // lands on 100.
    f.origin = {parentFrame.origin.x + pivotPoint.x * (1.0f - s.x) * parentFrame.scale.x,
                parentFrame.origin.y + pivotPoint.y * (1.0f - s.y) * parentFrame.scale.y};
    f.scale = {s.x * parentFrame.scale.x, s.y * parentFrame.scale.y};
    return f;
}

// Walks up the parents on every call and does not update the layout itself, so the public queries
// do that first.
UiFrame ComputeUiFrame(const Object& object) {
    const Object* parent = object.Parent();
    const UiFrame parentFrame = (parent != nullptr && parent->Ui() != nullptr)
                                    ? ComputeUiFrame(*parent)
                                    : CanvasFrame(object.GetEngine());
    return ChildFrame(parentFrame, object);
}

Rect ToScreen(const UiFrame& f, const Rect& box) {
    float x0 = f.origin.x + box.x * f.scale.x;
    float x1 = f.origin.x + (box.x + box.width) * f.scale.x;
    float y0 = f.origin.y + box.y * f.scale.y;
    float y1 = f.origin.y + (box.y + box.height) * f.scale.y;
    // Mirrored elements, those with a negative scale, arrive with their edges reversed.
    if (x1 < x0) {
        std::swap(x0, x1);
    }
    if (y1 < y0) {
        std::swap(y0, y1);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace detail

// ---- UiRect -------------------------------------------------------------------------------------

void UiRect::Place(Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size) {
    anchorLow_ = anchor;
    anchorHigh_ = anchor;
    pivot_ = pivot;
    offset_ = offset;
    sizeDelta_ = size;
    GetEngine().MarkLayoutDirty();
    GetEngine().MarkChanged();
}

void UiRect::SetAnchors(Vec2 anchorLow, Vec2 anchorHigh) {
    anchorLow_ = anchorLow;
    anchorHigh_ = anchorHigh;
    GetEngine().MarkLayoutDirty();
    GetEngine().MarkChanged();
}

void UiRect::SetPivot(Vec2 pivot) {
    pivot_ = pivot;
    GetEngine().MarkLayoutDirty();
    GetEngine().MarkChanged();
}

void UiRect::SetOffset(Vec2 offset) {
    offset_ = offset;
    GetEngine().MarkLayoutDirty();
    GetEngine().MarkChanged();
}

Vec2 UiRect::Offset() {
    // Layouts write this field directly, so it may be stale until they have run.
    GetEngine().UpdateLayoutFor(Owner());
    return offset_;
}

void UiRect::SetSize(Vec2 size) {
    sizeDelta_ = size;
    GetEngine().MarkLayoutDirty();
    GetEngine().MarkChanged();
}

Vec2 UiRect::SizeDelta() {
    GetEngine().UpdateLayoutFor(Owner());
    return sizeDelta_;
}

Vec2 UiRect::Size() {
    const Rect r = LocalRect();
    return {r.width, r.height};
}

Rect UiRect::LocalRect() {
    GetEngine().UpdateLayoutFor(Owner());
    return detail::ComputeUiFrame(Owner()).box;
}

Rect UiRect::ScreenRect() {
    GetEngine().UpdateLayoutFor(Owner());
    const detail::UiFrame f = detail::ComputeUiFrame(Owner());
    return detail::ToScreen(f, f.box);
}

Rect UiRect::TouchRect() {
    GetEngine().UpdateLayoutFor(Owner());
    const detail::UiFrame f = detail::ComputeUiFrame(Owner());
    // The outset is added on both sides in the element's own units and scaled with it: a box 40
    // wide with an outset of 10 is 60 units, or 120 pixels at a scale of 2. The drawn rectangle
    // and the layout are not affected.
    const Rect box{f.box.x - touchOutset_.x, f.box.y - touchOutset_.y,
                   f.box.width + 2.0f * touchOutset_.x, f.box.height + 2.0f * touchOutset_.y};
    return detail::ToScreen(f, box);
}

Vec2 UiRect::ScreenPivot() {
    GetEngine().UpdateLayoutFor(Owner());
    const detail::UiFrame f = detail::ComputeUiFrame(Owner());
    return {f.origin.x + f.pivotPoint.x * f.scale.x, f.origin.y + f.pivotPoint.y * f.scale.y};
}

void UiRect::SetBlocksPointer(bool blocks) {
    blocksPointer_ = blocks ? 1 : 0;
}

bool UiRect::BlocksPointer() const {
    // An explicit choice wins over the components, even when it says not to block.
    if (blocksPointer_ >= 0) {
        return blocksPointer_ == 1;
    }
    const Object& o = Owner();
    return o.Get<Image>() != nullptr || o.Get<Button>() != nullptr ||
           o.Get<ScrollView>() != nullptr;
}

void UiRect::SetDrawLook(float scale, float alpha) {
    // Clamped before the comparison, so asking for 1.5 while 1 is stored counts as no change.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (scale == drawScale_ && alpha == drawAlpha_) {
        return;
    }
    // Frames are not computed from these two values, so the layout stays valid and neither
    // ScreenRect nor TouchRect changes.
    drawScale_ = scale;
    drawAlpha_ = alpha;
    GetEngine().MarkChanged();
}

void UiRect::SetClipsChildren(bool clips) {
    clipsChildren_ = clips;
    GetEngine().MarkChanged();
}
}  // namespace slotwise::engine
