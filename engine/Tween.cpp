/*
 * Animates an object's uniform scale by adding up frame time and easing between two stored values.
 * TweenScale reuses the object's tween or adds one, Start records both ends, and OnUpdate writes
 * the scale until time runs out.
 */
#include "engine/Tween.h"

#include <algorithm>

#include "engine/Engine.h"

namespace slotwise::engine {

namespace {
float EaseInOut(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}
}  // namespace

void ScaleTween::Start(float target, float seconds, bool yoyo) {
    // Finishing the running tween first makes the new one start from a settled scale, not a
    // half-way one.
    if (running_) {
        Owner().SetScale(yoyo_ ? from_ : to_);
    }
    from_ = Owner().Scale().x;
    to_ = target;
    seconds_ = std::max(seconds, 0.0f);
    yoyo_ = yoyo;
    elapsed_ = 0.0f;
    running_ = true;
    GetEngine().MarkChanged();
}

void ScaleTween::OnUpdate(float dt) {
    if (!running_) {
        return;
    }
    elapsed_ += dt;
    const float total = yoyo_ ? seconds_ * 2.0f : seconds_;
    if (elapsed_ >= total || seconds_ <= 0.0f) {
        running_ = false;
        Owner().SetScale(yoyo_ ? from_ : to_);
        return;
    }
    // With yoyo the second leg runs backwards: seconds 0.2 and elapsed 0.3 give 2 - 1.5 = 0.5.
    const float leg = elapsed_ <= seconds_ ? elapsed_ / seconds_ : 2.0f - elapsed_ / seconds_;
    Owner().SetScale(from_ + (to_ - from_) * EaseInOut(std::clamp(leg, 0.0f, 1.0f)));
}

ScaleTween& TweenScale(Object& object, float target, float seconds, bool yoyo) {
    ScaleTween* tween = object.Get<ScaleTween>();
    if (tween == nullptr) {
        tween = &object.Add<ScaleTween>();
    }
    tween->Start(target, seconds, yoyo);
    return *tween;
}

}  // namespace slotwise::engine
