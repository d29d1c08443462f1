#pragma once

// Interface units and the rectangle of an interface element.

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
    // An element that its parent's grid or row leaves where it placed it itself (a decoration
    // over the laid-out children).
    void SetIgnoresLayout(bool ignores) { ignoresLayout_ = ignores; }
    bool IgnoresLayout() const { return ignoresLayout_; }
    // How far beyond its box, in its own units, a press still lands on this element (left and
    // right by x, below and above by y): a small button keeps a finger-wide target. Drawing and
    // layout keep the box.
    void SetTouchOutset(Vec2 outset) { touchOutset_ = outset; }
    Vec2 TouchOutset() const { return touchOutset_; }
    // The box that takes presses on screen in pixels, origin bottom-left: ScreenRect grown by the
    // touch outset.
    Rect TouchRect();
    // Clips drawing of children to this element's box (set by scroll views).
    void SetClipsChildren(bool clips);
    bool ClipsChildren() const { return clipsChildren_; }

    // How the element is drawn over what its layout says, for motion: an extra scale around its
    // pivot, and an opacity (0 to 1) for it and everything below it; an element drawn at 0 costs
    // nothing. Drawing only: presses, layouts and the rectangles above ignore both, so an element
    // stays pressable where it rests while it moves.
    void SetDrawLook(float scale, float alpha);
    float DrawScale() const { return drawScale_; }
    float DrawAlpha() const { return drawAlpha_; }

  private:
    friend class ScrollView;
    friend struct detail::UiAccess;
    Vec2 anchorLow_{0.5f, 0.5f};
    Vec2 anchorHigh_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 offset_;
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 touchOutset_;
    int blocksPointer_ = -1;  // -1: the default of the element's kind
    bool clipsChildren_ = false;
    bool ignoresLayout_ = false;
    float drawScale_ = 1.0f;
    float drawAlpha_ = 1.0f;
};

}  // namespace slotwise::engine
