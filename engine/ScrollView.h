#pragma once

// The horizontally scrolling view: drags, inertia and its scrollbar.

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
    // Moves the content on by units (negative: back), as far as it can go; stops inertia.
    void ScrollBy(float units);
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
    // Whether a fling comes to rest with a child of the content (a card) at the view's left edge,
    // as the first child stands at 0, or at either end: the coast keeps its deceleration and is
    // aimed, at release, at the edge nearest where it would have stopped.
    void SetSnapToChildren(bool snap) { snapToChildren_ = snap; }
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
    // The content offsets at which a child's left edge stands where the first child's does at 0.
    std::vector<float> SnapOffsets();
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
    bool snapToChildren_ = false;
    float snapTarget_ = -1.0f;  // where the coast comes to rest; < 0 when it is not aimed
};

}  // namespace slotwise::engine
