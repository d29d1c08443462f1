/*
 * Computes where interface elements sit, applies grid and row layouts, and drives the behaviour of
 * widgets and scroll views. Setters store a value and mark the layout dirty where geometry depends
 * on it; the next geometry query runs UpdateLayout, which walks the object trees from their roots
 * and rewrites the children's rectangles. Frames are not cached: a query climbs to the canvas and
 * works its way back down through ChildFrame. Scrolling uses the same path, since a scroll
 * position is nothing more than the content's negative horizontal offset.
 */
#include "engine/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/sdl/EngineImpl.h"

namespace slotwise::engine {

namespace detail {

// The box is in interface units and the scale turns them back into pixels: a screen 1920 pixels
// wide at a UiScale of 1.5 has a box 1280 units wide. UiScale must not be zero.
UiFrame CanvasFrame(const Engine& engine) {
    const float s = engine.UiScale();
    UiFrame f;
    f.box = {0.0f, 0.0f, static_cast<float>(engine.ScreenWidth()) / s,
             static_cast<float>(engine.ScreenHeight()) / s};
    f.pivotPoint = f.box.Centre();
    f.scale = {s, s};
    return f;
}

struct UiAccess {
    static UiFrame ChildFrame(const UiFrame& parentFrame, const Object& object);
    static void LayOut(Object& object);
};

UiFrame ChildFrame(const UiFrame& parentFrame, const Object& object) {
    return UiAccess::ChildFrame(parentFrame, object);
}

UiFrame UiAccess::ChildFrame(const UiFrame& parentFrame, const Object& object) {
    const UiRect* rect = object.Ui();
    // A layer covers what its parent covers, so its own anchors, offset and scale are ignored; an
    // object without a rectangle passes the frame through in the same way.
    if (rect == nullptr || object.Get<Layer>() != nullptr) {
        return parentFrame;
    }
    const Rect& pb = parentFrame.box;
    const Vec2 low = rect->anchorLow_;
    const Vec2 high = rect->anchorHigh_;
    const Vec2 anchorMin{pb.x + low.x * pb.width, pb.y + low.y * pb.height};
    const Vec2 anchorSize{(high.x - low.x) * pb.width, (high.y - low.y) * pb.height};
    // The size delta is added to the span between the anchors. In a parent 800 wide, anchors 0 and
    // 1 with a delta of -40 give 760; when the anchors meet, the span is 0 and the delta is the
    // whole size.
    const Vec2 size{anchorSize.x + rect->sizeDelta_.x, anchorSize.y + rect->sizeDelta_.y};
    const Vec2 pivot = rect->pivot_;
    const Vec2 pivotPoint{anchorMin.x + anchorSize.x * pivot.x + rect->offset_.x,
                          anchorMin.y + anchorSize.y * pivot.y + rect->offset_.y};
    UiFrame f;
    // Boxes stay in canvas units with no object scale applied, so a child's anchors work on its
    // parent's unscaled box. Scaling lives only in origin and scale.
    f.box = {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
    f.pivotPoint = pivotPoint;
    const Vec2 s = object.Scale();
    // Shifts the origin so that scaling leaves the pivot point where it was. With the parent at
    // origin 0 and scale 1, a pivot at 100 and a scale of 2 give an origin of -100, and -100 + 100
    // * 2 is 100 again.
    f.origin = {parentFrame.origin.x + pivotPoint.x * (1.0f - s.x) * parentFrame.scale.x,
                parentFrame.origin.y + pivotPoint.y * (1.0f - s.y) * parentFrame.scale.y};
    f.scale = {s.x * parentFrame.scale.x, s.y * parentFrame.scale.y};
    return f;
}

// Climbs recursively until a parent is missing or has no rectangle, then starts from the canvas.
// It reads the rectangles as they stand and never starts a layout pass, which lets LayOut call it
// in the middle of one; other callers bring the layout up to date first.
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
    // A negative scale mirrors the box and swaps its edges; putting them back in order keeps width
    // and height from going negative.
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
    // Both anchors take the same point, so the parent's size adds nothing and size is the
    // element's full size.
    anchorLow_ = anchor;
    anchorHigh_ = anchor;
    pivot_ = pivot;
    offset_ = offset;
    sizeDelta_ = size;
    // The layout itself waits for the next geometry query, so several setters in a row cost one
    // pass.
    GetEngine().MarkLayoutDirty();
    GetEngine().MarkChanged();
}

// Offset and size delta are kept, so spreading the anchors makes the element grow by the new span:
// the delta is now added to it.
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

// A grid or row above may own this offset, so a pending layout has to run before the value is
// read.
Vec2 UiRect::Offset() {
    GetEngine().UpdateLayout();
    return offset_;
}

void UiRect::SetSize(Vec2 size) {
    sizeDelta_ = size;
    GetEngine().MarkLayoutDirty();
    GetEngine().MarkChanged();
}

Vec2 UiRect::SizeDelta() {
    GetEngine().UpdateLayout();
    return sizeDelta_;
}

Vec2 UiRect::Size() {
    const Rect r = LocalRect();
    return {r.width, r.height};
}

// The result is in canvas units before any object scale, so a scale tween on the element does not
// change it. ScreenRect is the one that includes scales.
Rect UiRect::LocalRect() {
    GetEngine().UpdateLayout();
    return detail::ComputeUiFrame(Owner()).box;
}

Rect UiRect::ScreenRect() {
    GetEngine().UpdateLayout();
    const detail::UiFrame f = detail::ComputeUiFrame(Owner());
    return detail::ToScreen(f, f.box);
}

// The element's own scale does not move this point, because ChildFrame chose the origin to hold
// the pivot still.
Vec2 UiRect::ScreenPivot() {
    GetEngine().UpdateLayout();
    const detail::UiFrame f = detail::ComputeUiFrame(Owner());
    return {f.origin.x + f.pivotPoint.x * f.scale.x, f.origin.y + f.pivotPoint.y * f.scale.y};
}

void UiRect::SetBlocksPointer(bool blocks) {
    blocksPointer_ = blocks ? 1 : 0;
}

bool UiRect::BlocksPointer() const {
    // A negative value means nobody has chosen; the element then blocks if it carries an image, a
    // button or a scroll view. SetBlocksPointer stores 0 or 1, so after it the components no
    // longer matter.
    if (blocksPointer_ >= 0) {
        return blocksPointer_ == 1;
    }
    const Object& o = Owner();
    return o.Get<Image>() != nullptr || o.Get<Button>() != nullptr ||
           o.Get<ScrollView>() != nullptr;
}

void UiRect::SetClipsChildren(bool clips) {
    clipsChildren_ = clips;
    GetEngine().MarkChanged();
}

// ---- Layer, Image, Label, Button ----------------------------------------------------------------

void Layer::SetSortOrder(int order) {
    sortOrder_ = order;
    GetEngine().MarkChanged();
}

Vec2 Layer::CanvasSize() const {
    const detail::UiFrame f = detail::CanvasFrame(GetEngine());
    return {f.box.width, f.box.height};
}

void Image::SetColor(Rgba color) {
    // Setting the same colour again returns before MarkChanged, so code may call this every frame
    // without reporting a change each time.
    if (color == color_) {
        return;
    }
    color_ = color;
    GetEngine().MarkChanged();
}

void Image::SetTexture(TextureRef texture) {
    texture_ = std::move(texture);
    GetEngine().MarkChanged();
}

// Goes through Size, so it may run a pending layout; without a rectangle the width is 0.
float Image::Width() {
    UiRect* rect = Owner().Ui();
    return rect != nullptr ? rect->Size().x : 0.0f;
}

void Image::OnCreate() {}

Label::Label() : raster_(std::make_unique<detail::TextRaster>()) {}

Label::Label(std::string text, float size, Rgba color, TextAlign align)
    : text_(std::move(text)),
      size_(size),
      color_(color),
      align_(align),
      raster_(std::make_unique<detail::TextRaster>()) {}

Label::~Label() = default;

void Label::SetText(std::string text) {
    // Equal text is dropped here and does not count as a change.
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    GetEngine().MarkChanged();
}

void Label::SetColor(Rgba color) {
    if (color == color_) {
        return;
    }
    color_ = color;
    GetEngine().MarkChanged();
}

void Label::SetSize(float units) {
    size_ = units;
    GetEngine().MarkChanged();
}

void Label::SetAlign(TextAlign align) {
    align_ = align;
    GetEngine().MarkChanged();
}

void Label::SetFont(std::string fontPath) {
    font_ = std::move(fontPath);
    GetEngine().MarkChanged();
}

void Label::SetBold(bool bold) {
    bold_ = bold;
    GetEngine().MarkChanged();
}

void Button::AddClickListener(Listener listener) {
    listeners_.push_back(std::move(listener));
}

void Button::ClearClickListeners() {
    listeners_.clear();
}

void Button::Click() {
    // A listener may add or clear listeners, or destroy the button: run from a copy.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        if (listener) {
            listener();
        }
    }
}

void Button::OnCreate() {}

// ---- ScrollView ---------------------------------------------------------------------------------

void ScrollView::SetContent(Object& content) {
    // The reference is stored before the check, so content without a rectangle is still held; the
    // other methods test for the rectangle again and treat such content as absent.
    content_ = content.Ref();
    UiRect* rect = content.Ui();
    if (rect == nullptr) {
        GetEngine().Log().Warning("A scroll view's content must be an interface element");
        return;
    }
    const float width = rect->sizeDelta_.x;
    // Pins the content to the view's left edge at full height. With the pivot on that edge too,
    // offset x is 0 at the start and minus the scrolled distance afterwards, which ContentOffset
    // and MoveContentTo rely on. The old width is read beforehand and put back as the size delta.
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rect->SetPivot({0.0f, 0.5f});
    rect->SetSize({width, 0.0f});
    rect->SetOffset({0.0f, 0.0f});
}

// The furthest the content can scroll: 1500 wide in a view of 600 gives 900. Content narrower than
// the view gives 0, which also pins it in MoveContentTo.
float ScrollView::MaxOffset() {
    Object* content = content_.Get();
    UiRect* view = Owner().Ui();
    if (content == nullptr || content->Ui() == nullptr || view == nullptr) {
        return 0.0f;
    }
    return std::max(0.0f, content->Ui()->Size().x - view->Size().x);
}

float ScrollView::ContentOffset() {
    Object* content = content_.Get();
    if (content == nullptr || content->Ui() == nullptr) {
        return 0.0f;
    }
    return 0.0f - content->Ui()->Offset().x + 0.0f;  // never -0 in the dump
}

float ScrollView::ContentWidth() {
    Object* content = content_.Get();
    if (content == nullptr || content->Ui() == nullptr) {
        return 0.0f;
    }
    return content->Ui()->Size().x;
}

float ScrollView::HandlePosition() {
    const float max = MaxOffset();
    if (max <= 0.0f) {
        return 0.0f;
    }
    return std::clamp(ContentOffset() / max, 0.0f, 1.0f);
}

// The two mappings differ in what they divide by. With content 1500 wide, a view of 600 and the
// content scrolled to its end at 900, Range gives 1 and the other mapping gives 900 / 1500 = 0.6.
float ScrollView::ScrollbarValue() {
    if (mapping_ == ScrollValueMapping::Range) {
        return HandlePosition();
    }
    const float width = ContentWidth();
    if (MaxOffset() <= 0.0f || width <= 0.0f) {
        return 0.0f;
    }
    return std::clamp(ContentOffset() / width, 0.0f, 1.0f);
}

void ScrollView::MoveContentTo(float offset) {
    Object* content = content_.Get();
    if (content == nullptr || content->Ui() == nullptr) {
        return;
    }
    // Dragging, coasting and the scrollbar share this clamp, so none of them can pull the content
    // past either end.
    const float clamped = std::clamp(offset, 0.0f, MaxOffset());
    UiRect* rect = content->Ui();
    // An unchanged position skips SetOffset, which would mark the layout dirty for nothing.
    if (rect->offset_.x != -clamped) {
        rect->SetOffset({-clamped, rect->offset_.y});
    }
}

void ScrollView::SetScrollbarValue(float value) {
    // std::clamp would let a NaN through, and it would end up in the content's offset.
    if (!std::isfinite(value)) {
        return;
    }
    velocity_ = 0.0f;
    // The inverse of ScrollbarValue. Under the content width mapping, 0.8 of 1500 asks for 1200,
    // MoveContentTo stops at 900, and the value then reads back as 0.6.
    const float span = mapping_ == ScrollValueMapping::Range ? MaxOffset() : ContentWidth();
    MoveContentTo(std::clamp(value, 0.0f, 1.0f) * span);
}

void ScrollView::SetScrollbarShown(bool shown) {
    scrollbarShown_ = shown;
    GetEngine().MarkChanged();
}

void ScrollView::SetScrollbarColors(Rgba track, Rgba handle) {
    trackColor_ = track;
    handleColor_ = handle;
    GetEngine().MarkChanged();
}

bool ScrollView::Moving() const {
    return dragging_ || velocity_ != 0.0f;
}

void ScrollView::OnCreate() {
    if (UiRect* rect = Owner().Ui()) {
        rect->SetClipsChildren(true);
    }
}

void ScrollView::OnUpdate(float dt) {
    if (dragging_) {
        if (!movedThisFrame_) {
            velocity_ *= 0.5f;  // a finger held still stops the coasting it would start
        }
        // Cleared every frame and set again by DragTo, so a frame without pointer movement can be
        // told apart.
        movedThisFrame_ = false;
        return;
    }
    if (velocity_ == 0.0f || dt <= 0.0f) {
        return;
    }
    const float before = ContentOffset();
    MoveContentTo(before + velocity_ * dt);
    const float after = ContentOffset();
    // Raising the rate to the power of dt makes the slowdown independent of frame rate: a rate of
    // 0.1 leaves a tenth of the speed after one second, in 30 steps or in 60.
    velocity_ *= std::pow(decelerationRate_, dt);
    const float max = MaxOffset();
    // The decay alone would only approach zero, so speeds below 1 unit a second are cut off;
    // reaching either end stops the coasting too. Moving turns false only at exactly 0.
    if (std::fabs(velocity_) < 1.0f || after <= 0.0f || after >= max) {
        velocity_ = 0.0f;
    }
}

// Grabbing the content kills any coasting. Pointer positions are subtracted from content offsets
// one to one, so callers pass them in interface units.
void ScrollView::BeginDrag(float pointerX) {
    dragging_ = true;
    movedThisFrame_ = false;
    dragStartPointer_ = pointerX;
    dragStartOffset_ = ContentOffset();
    lastPointer_ = pointerX;
    velocity_ = 0.0f;
}

void ScrollView::DragTo(float pointerX, float dt) {
    if (!dragging_) {
        return;
    }
    // Measured from the start of the drag, not from the last move, so rounding and clamping do not
    // pile up. A start offset of 200 with the pointer going from 300 to 250 gives 250.
    MoveContentTo(dragStartOffset_ - (pointerX - dragStartPointer_));
    if (dt > 0.0f) {
        const float instant = -(pointerX - lastPointer_) / dt;
        // Mostly the latest speed, with a little of the old to smooth jitter: 50 units to the left
        // in 0.02 seconds is 2500, which from rest gives 2000. A dt of 0 moves the content but
        // leaves the speed alone.
        velocity_ = velocity_ * 0.2f + instant * 0.8f;
    }
    lastPointer_ = pointerX;
    movedThisFrame_ = true;
}

// The speed gathered by DragTo stays, and OnUpdate coasts with it from the next frame; a
// deceleration rate of 0 or less means no coasting.
void ScrollView::EndDrag() {
    dragging_ = false;
    if (decelerationRate_ <= 0.0f) {
        velocity_ = 0.0f;
    }
}

// ---- Layouts ------------------------------------------------------------------------------------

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

// Places the children before going down into them, because a child's box depends on its parent's.
// Fields are written directly and not through the setters, which would mark the layout dirty again
// during the pass.
void UiAccess::LayOut(Object& object) {
    if (object.IsDestroyed()) {
        return;
    }
    UiRect* own = object.Ui();
    if (own != nullptr) {
        const Rect box = detail::ComputeUiFrame(object).box;
        if (const GridLayout* grid = object.Get<GridLayout>()) {
            const Vec2 cell = grid->CellSize();
            const Vec2 spacing = grid->Spacing();
            const Rect pad = grid->Padding();
            const float inner = box.width - pad.x - pad.width;
            // The last column has no spacing after it, so one spacing is added to the width first:
            // with 320 inside, cells of 100 and spacing 10, 330 / 110 gives 3 columns. The minimum
            // of 1 keeps the division by columns below valid.
            const int columns = std::max(
                1, static_cast<int>(std::floor((inner + spacing.x) / (cell.x + spacing.x))));
            int index = 0;
            for (Object* child : object.Children()) {
                UiRect* r = child->Ui();
                // Hidden children take no index, so the ones after them close the gap.
                if (r == nullptr || !child->IsShown()) {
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
                // Y grows upwards from the upper-left anchor, hence the minus. In the second row,
                // with cells 100 high, spacing 10, no padding and a pivot of 0.5, top is 110 and
                // the offset is -160.
                r->offset_ = {left + cell.x * r->pivot_.x, -(top + cell.y * (1.0f - r->pivot_.y))};
            }
        }
        if (const RowLayout* row = object.Get<RowLayout>()) {
            const Rect pad = row->Padding();
            float x = pad.x;
            int count = 0;
            for (Object* child : object.Children()) {
                UiRect* r = child->Ui();
                if (r == nullptr || !child->IsShown()) {
                    continue;
                }
                // A child's size must not depend on the row's width (its anchors meet).
                const float w = (r->anchorHigh_.x - r->anchorLow_.x) * box.width + r->sizeDelta_.x;
                const float h = (r->anchorHigh_.y - r->anchorLow_.y) * box.height + r->sizeDelta_.y;
                // The full size goes into the delta before the anchors are brought together, so
                // the child keeps its size and a later pass reads the same one back.
                r->sizeDelta_ = {w, h};
                r->anchorLow_ = {0.0f, 1.0f};
                r->anchorHigh_ = {0.0f, 1.0f};
                r->offset_ = {x + w * r->pivot_.x, -(pad.y + h * (1.0f - r->pivot_.y))};
                x += w + row->Spacing();
                ++count;
            }
            if (row->FitWidth()) {
                // Takes off the spacing after the last child. Padding of 10 on both sides, two
                // children of 100 and spacing 5 give 220 - 5 + 10 = 225.
                const float total = (count > 0 ? x - row->Spacing() : x) + pad.width;
                const float span = box.width - own->sizeDelta_.x;  // width given by the anchors
                // If the anchors already give 250, a total of 225 needs a delta of -25. The
                // children hang from the left edge, so their offsets stay right when the width
                // changes.
                own->sizeDelta_.x = total - span;
            }
        }
    }
    const std::vector<Object*> children = object.Children();
    for (Object* child : children) {
        LayOut(*child);
    }
}

}  // namespace detail

void Engine::UpdateLayout() {
    if (!layoutDirty_) {
        return;
    }
    layoutDirty_ = false;  // geometry queries inside the pass must not start another pass
    for (Object* object : AllObjects()) {
        // Starting only at roots visits each tree from the top down; LayOut reaches the rest
        // itself.
        if (object->Parent() == nullptr) {
            detail::UiAccess::LayOut(*object);
        }
    }
}

}  // namespace slotwise::engine
