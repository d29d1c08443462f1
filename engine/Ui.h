#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Types.h"
#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Resources.h"

namespace slotwise::engine {

namespace detail {
struct TextRaster;
struct UiAccess;
}  // namespace detail

// Interface units: the portrait reference screen is 750 x 1334 units; one unit is
// screen height / 1334 pixels on every screen, so a layer is (1334 x width / height) units wide.
inline constexpr float UI_REFERENCE_WIDTH = 750.0f;
inline constexpr float UI_REFERENCE_HEIGHT = 1334.0f;

// The rectangle of an interface element inside its parent's rectangle, in interface units with
// y up. The anchors are fractions of the parent's rectangle (0,0 lower-left, 1,1 upper-right):
// the element's box is the anchor box grown by size; the pivot (fractions of the element's box)
// sits at the anchor box's pivot point plus offset. Anchors equal at a point: size is the size.
class UiRect : public Component {
  public:
    UiRect() = default;

    // Anchors at one point, pivot, offset and size: the usual fixed-size element.
    void Place(Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size);
    // Anchors spanning from anchorLow to anchorHigh (both fractions of the parent's rectangle).
    void SetAnchors(Vec2 anchorLow, Vec2 anchorHigh);
    Vec2 AnchorLow() const { return anchorLow_; }
    Vec2 AnchorHigh() const { return anchorHigh_; }
    void SetPivot(Vec2 pivot);
    Vec2 Pivot() const { return pivot_; }
    // Position of the pivot relative to the anchor box's pivot point.
    void SetOffset(Vec2 offset);
    Vec2 Offset();
    // Size added to the anchor box (the size itself when the anchors meet).
    void SetSize(Vec2 size);
    Vec2 SizeDelta();
    // The element's own width and height in interface units (layouts applied first).
    Vec2 Size();
    // The element's box in its parent's local units, before scale (layouts applied first).
    Rect LocalRect();
    // The element's box on screen in pixels, origin bottom-left, with every scale applied.
    Rect ScreenRect();
    // The pivot's position on screen in pixels, origin bottom-left.
    Vec2 ScreenPivot();

    // Whether a press on this element stops here (the over-interface query counts it) or passes
    // through to what lies below. Images, buttons and scroll views block by default; labels and
    // bare rectangles do not.
    void SetBlocksPointer(bool blocks);
    bool BlocksPointer() const;
    // Clips drawing of children to this element's box (set by scroll views).
    void SetClipsChildren(bool clips);
    bool ClipsChildren() const { return clipsChildren_; }

  private:
    friend class Engine;
    friend class ScrollView;
    friend struct detail::UiAccess;
    Vec2 anchorLow_{0.5f, 0.5f};
    Vec2 anchorHigh_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 offset_;
    Vec2 sizeDelta_{100.0f, 100.0f};
    int blocksPointer_ = -1;  // -1: the default of the element's kind
    bool clipsChildren_ = false;
};

// The root of a screen-space interface: covers the whole screen and is drawn over the world.
// Layers are drawn in ascending sort order; inside a layer children are drawn after (over) their
// parent, in child order. Shown and hidden through its object.
class Layer : public Component {
  public:
    explicit Layer(int sortOrder = 0) : sortOrder_(sortOrder) {}
    void SetSortOrder(int order);
    int SortOrder() const { return sortOrder_; }
    // The layer's width and height in interface units.
    Vec2 CanvasSize() const;

  private:
    int sortOrder_ = 0;
};

// A filled rectangle, optionally textured (stretched over the element's box), in a colour.
class Image : public Component {
  public:
    Image() = default;
    explicit Image(Rgba color, TextureRef texture = nullptr)
        : color_(color), texture_(std::move(texture)) {}
    void SetColor(Rgba color);
    Rgba Color() const { return color_; }
    void SetTexture(TextureRef texture);
    const TextureRef& Texture() const { return texture_; }
    // The image's own width in interface units (its rectangle's width before scale).
    float Width();
    void OnCreate() override;

  private:
    Rgba color_{255, 255, 255, 255};
    TextureRef texture_;
};

// Text in an interface element's box, wrapped to the box's width, in a colour, size and
// alignment. The text is rasterised once per change of text, colour, size or font, never per
// frame.
class Label : public Component {
  public:
    Label();
    explicit Label(std::string text, float size = 40.0f, Rgba color = {0, 0, 0, 255},
                   TextAlign align = TextAlign::Centre);
    ~Label() override;

    void SetText(std::string text);
    const std::string& Text() const { return text_; }
    void SetColor(Rgba color);
    Rgba Color() const { return color_; }
    // Line height in interface units.
    void SetSize(float units);
    float Size() const { return size_; }
    void SetAlign(TextAlign align);
    TextAlign Align() const { return align_; }
    // A TrueType font file; empty for the engine's default font.
    void SetFont(std::string fontPath);
    const std::string& Font() const { return font_; }
    // Bold default font.
    void SetBold(bool bold);
    bool Bold() const { return bold_; }

    // Engine use: the cached raster.
    detail::TextRaster& Raster() const { return *raster_; }

  private:
    std::string text_;
    float size_ = 40.0f;
    Rgba color_{0, 0, 0, 255};
    TextAlign align_ = TextAlign::Centre;
    std::string font_;
    bool bold_ = false;
    std::unique_ptr<detail::TextRaster> raster_;
};

// A pressable element. A click is a press that begins and ends on the button without turning
// into a scroll drag; listeners then run in the order they were added. While held, an Image on
// the same object is drawn a little darker.
class Button : public Component {
  public:
    using Listener = std::function<void()>;
    // Adds a listener run on every click.
    void AddClickListener(Listener listener);
    // Removes every listener.
    void ClearClickListeners();
    // A button that is not interactable takes presses (it still blocks) but never clicks.
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool Interactable() const { return interactable_; }
    // Runs the listeners as a click would (engine use: the input path).
    void Click();
    // True while a press that began on it is held.
    bool Held() const { return held_; }
    void OnCreate() override;

  private:
    friend class Engine;
    std::vector<Listener> listeners_;
    bool interactable_ = true;
    bool held_ = false;
};

// A horizontally scrolling view: its object's box is the viewport (it clips), and the content
// object (a child) moves left and right under drags, with inertia after release. The
// horizontal scrollbar value runs from 0 (content fully left) to 1 (fully right); a thin bar is
// drawn along the bottom edge.
// How a scroll view's scrollbar value maps to the content's position.
enum class ScrollValueMapping {
    // 0 is fully left, 1 fully right, linear in between.
    Range,
    // The value is the fraction of the content's width that lies left of the view's left edge:
    // setting v brings the content point v x content width to the view's left edge, as far as
    // the content can scroll. Whatever starts at that point is then in view whenever it fits.
    LeftEdge,
};

class ScrollView : public Component {
  public:
    ScrollView() = default;
    // The content: a child interface element. The view anchors it to its own left edge over its
    // full height (pivot at the content's left edge) and moves it by its offset; its width comes
    // from its size (or a RowLayout that fits its width).
    void SetContent(Object& content);
    Object* Content() const { return content_.Get(); }
    // The scrollbar value in [0, 1]; 0 also when the content is not wider than the view.
    float ScrollbarValue();
    // How the value maps to the content's position (Range unless set).
    void SetValueMapping(ScrollValueMapping mapping) { mapping_ = mapping; }
    ScrollValueMapping ValueMapping() const { return mapping_; }
    // Where the scrollbar's handle stands: 0 fully left, 1 fully right, whatever the mapping.
    float HandlePosition();
    // Moves the content so that the scrollbar reads value (clamped to [0, 1]); stops inertia.
    void SetScrollbarValue(float value);
    // How far the content's left edge lies left of the view's left edge, in interface units
    // (0 at value 0, content width - view width at value 1).
    float ContentOffset();
    // Whether the scrollbar is drawn.
    void SetScrollbarShown(bool shown);
    bool ScrollbarShown() const { return scrollbarShown_; }
    // Colours of the scrollbar's track and handle.
    void SetScrollbarColors(Rgba track, Rgba handle);
    // Speed left after one second of coasting (0..1); 0 stops at release.
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    // True while a drag or inertia moves the content.
    bool Moving() const;
    void OnCreate() override;
    void OnUpdate(float dt) override;

    // Engine use: the drag of the pointer, in interface units.
    void BeginDrag(float pointerX);
    void DragTo(float pointerX, float dt);
    void EndDrag();
    Rgba TrackColor() const { return trackColor_; }
    Rgba HandleColor() const { return handleColor_; }

  private:
    void MoveContentTo(float offset);
    float MaxOffset();
    float ContentWidth();
    ObjectRef content_;
    ScrollValueMapping mapping_ = ScrollValueMapping::Range;
    bool movedThisFrame_ = false;
    bool scrollbarShown_ = true;
    Rgba trackColor_{0, 0, 0, 40};
    Rgba handleColor_{0, 0, 0, 120};
    float decelerationRate_ = 0.135f;
    bool dragging_ = false;
    float dragStartPointer_ = 0.0f;
    float dragStartOffset_ = 0.0f;
    float lastPointer_ = 0.0f;
    float velocity_ = 0.0f;  // units per second, positive moves the content left
};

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
    friend class Engine;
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
    friend class Engine;
    float spacing_ = 0.0f;
    Rect padding_;
    bool fitWidth_ = true;
};

}  // namespace slotwise::engine
