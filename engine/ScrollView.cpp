/*
 * Scrolls a content element sideways inside a clipping viewport by changing its x offset, from 0
 * at the far left to minus MaxOffset at the far right. Drags, coasting and scrollbar changes all
 * go through MoveContentTo, which clamps to that range. BeginDrag, DragTo and EndDrag run in that
 * order and leave a velocity behind, which OnUpdate spends frame by frame until it fades or the
 * content meets an end. With snapping on, EndDrag rewrites that velocity so the coast ends at a
 * chosen child. A direct scroll clears both the velocity and the snap target.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/UiFrame.h"

namespace slotwise::engine {

void ScrollView::SetContent(Object& content) {
    // Stored before the check, so Content() returns even an object without a rect; the measuring
    // and moving methods test Ui() themselves.
    content_ = content.Ref();
    UiRect* rect = content.Ui();
    if (rect == nullptr) {
        GetEngine().Log().Warning("A scroll view's content must be an interface element");
        return;
    }
    // Read before the anchors change. Both anchors then share x = 0, so the size's x is the plain
    // width, while y stretches over the view and needs no extra height.
    const float width = rect->sizeDelta_.x;
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rect->SetPivot({0.0f, 0.5f});
    rect->SetSize({width, 0.0f});
    rect->SetOffset({0.0f, 0.0f});
}

float ScrollView::MaxOffset() {
    Object* content = content_.Get();
    UiRect* view = Owner().Ui();
    if (content == nullptr || content->Ui() == nullptr || view == nullptr) {
        return 0.0f;
    }
    // Content 1000 wide in a 400 view gives 600. Narrower content gives 0, which keeps the upper
    // bound of the clamps from falling below the lower one.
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

float ScrollView::ScrollbarValue() {
    if (mapping_ == ScrollValueMapping::Range) {
        return HandlePosition();
    }
    // Dividing by the whole width means the value stops short of 1: at the far right of 1000 in a
    // 400 view it reads 0.6, while HandlePosition reads 1.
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
    const float clamped = std::clamp(offset, 0.0f, MaxOffset());
    UiRect* rect = content->Ui();
    if (rect->offset_.x != -clamped) {
        rect->SetOffset({-clamped, rect->offset_.y});
    }
}

void ScrollView::SetScrollbarValue(float value) {
    // NaN would pass through std::clamp unchanged and end up in the offset.
    if (!std::isfinite(value)) {
        return;
    }
    velocity_ = 0.0f;
    snapTarget_ = -1.0f;
    // The inverse of ScrollbarValue. Under LeftEdge, 0.8 of a 1000 width asks for 800, and
    // MoveContentTo holds it at 600 in a 400 view.
    const float span = mapping_ == ScrollValueMapping::Range ? MaxOffset() : ContentWidth();
    MoveContentTo(std::clamp(value, 0.0f, 1.0f) * span);
}

void ScrollView::ScrollBy(float units) {
    if (!std::isfinite(units)) {
        return;
    }
    velocity_ = 0.0f;
    snapTarget_ = -1.0f;
    MoveContentTo(ContentOffset() + units);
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
    // The exact comparison works because OnUpdate sets the velocity to zero itself when a coast
    // ends.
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
        movedThisFrame_ = false;
        return;
    }
    if (velocity_ == 0.0f || dt <= 0.0f) {
        return;
    }
    const float before = ContentOffset();
    MoveContentTo(before + velocity_ * dt);
    const float after = ContentOffset();
    // Raising the rate to dt makes the slowdown independent of the frame rate: 0.135 leaves 13.5%
    // of the speed after a second, however many frames it took.
    velocity_ *= std::pow(decelerationRate_, dt);
    const float max = MaxOffset();
    // Content that fits has a maximum of 0, so its coast ends here on the first update.
    if (std::fabs(velocity_) < 1.0f || after <= 0.0f || after >= max) {
        velocity_ = 0.0f;
        // The last fraction of a unit onto the edge it was aimed at.
        if (snapTarget_ >= 0.0f) {
            MoveContentTo(snapTarget_);
        }
        snapTarget_ = -1.0f;
    }
}

// Positions count from the first laid-out child, so padding before it drops out: children at 20,
// 220 and 420 give 0, 200 and 400. Both ends are added as resting places too.
std::vector<float> ScrollView::SnapOffsets() {
    std::vector<float> out;
    Object* content = content_.Get();
    if (content == nullptr) {
        return out;
    }
    const float max = MaxOffset();
    float first = 0.0f;
    bool any = false;
    for (Object* child : content->Children()) {
        if (child->Ui() == nullptr || !child->IsShown() || child->Ui()->IgnoresLayout()) {
            continue;
        }
        const float x = child->Ui()->LocalRect().x;
        first = any ? first : x;
        any = true;
        out.push_back(std::clamp(x - first, 0.0f, max));
    }
    out.push_back(0.0f);
    out.push_back(max);
    return out;
}

void ScrollView::BeginDrag(float pointerX) {
    dragging_ = true;
    movedThisFrame_ = false;
    dragStartPointer_ = pointerX;
    dragStartOffset_ = ContentOffset();
    lastPointer_ = pointerX;
    velocity_ = 0.0f;
    snapTarget_ = -1.0f;
}

void ScrollView::DragTo(float pointerX, float dt) {
    if (!dragging_) {
        return;
    }
    // Measured from the start of the drag, not the last move, so the content stays under the
    // pointer after an overshoot. From offset 100 and pointer 300, 450 is held at 0 and 350 gives
    // 50.
    MoveContentTo(dragStartOffset_ - (pointerX - dragStartPointer_));
    if (dt > 0.0f) {
        // Negated because a pointer moving left raises the offset. The blend evens out jitter: a
        // steady 500 from rest reads 400, then 480.
        const float instant = -(pointerX - lastPointer_) / dt;
        velocity_ = velocity_ * 0.2f + instant * 0.8f;
    }
    lastPointer_ = pointerX;
    movedThisFrame_ = true;
}

void ScrollView::EndDrag() {
    dragging_ = false;
    snapTarget_ = -1.0f;
    if (decelerationRate_ <= 0.0f) {
        velocity_ = 0.0f;
        return;
    }
    // A fling, aimed: where it would stop with this deceleration, the nearest card edge, and the
    // speed that stops there.
    constexpr float FLING = 60.0f;  // units per second
    // A rate of 1 or more never slows down, so it has no stopping point to aim at.
    if (!snapToChildren_ || decelerationRate_ >= 1.0f || std::fabs(velocity_) < FLING) {
        return;
    }
    // Speed decays as e^(-k t), so the distance left is velocity / k. At rate 0.135, k is about 2,
    // and 600 units per second travels about 300.
    const float k = -std::log(decelerationRate_);
    const float offset = ContentOffset();
    const float rest = offset + velocity_ / k;
    float best = -1.0f;
    for (const float at : SnapOffsets()) {
        // Only ahead of the fling: it never turns back.
        if ((at - offset) * velocity_ < 0.0f) {
            continue;
        }
        if (best < 0.0f || std::fabs(at - rest) < std::fabs(best - rest)) {
            best = at;
        }
    }
    if (best < 0.0f) {
        return;
    }
    snapTarget_ = best;
    // The same relation solved for speed: from offset 100 to a card at 350 with k = 2, the coast
    // starts at 500.
    velocity_ = (best - offset) * k;
}

}  // namespace slotwise::engine
