/*
 * Moves elements by their draw scale and alpha alone. RestMotion breathes until its breaths are
 * used up, then waits for a press; ArriveMotion plays once and stops.
 */
#include "ui/RestMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "ui/ButtonSquash.h"

namespace slotwise {

namespace {

constexpr float ARRIVE_FROM = 0.94f;

}  // namespace

void RestMotion::Settle() {
    moving_ = false;
    time_ = 0.0f;
    if (engine::UiRect* rect = Owner().Ui()) {
        // Passes the present alpha back, so a fade by ArriveMotion on the same element is kept.
        rect->SetDrawLook(1.0f, rect->DrawAlpha());
    }
}

void RestMotion::OnUpdate(float dt) {
    engine::Engine& e = GetEngine();
    if (const auto* squash = Owner().Get<ButtonSquash>(); squash != nullptr && squash->Moving()) {
        // Time stands still too, so the breath goes on from where it was.
        return;  // a press squashes it: the press's look comes first
    }
    if (e.Pointer().PointerWentDown() && !moving_) {
        moving_ = true;  // woken by a press: a few more breaths after the delay
        time_ = 0.0f;
    }
    if (!moving_) {
        return;
    }
    if (e.GetDevice().WindowHidden()) {
        Settle();
        return;
    }
    time_ += dt;
    const float t = (time_ - delay_) / period_;
    // With delay 0.6, period 1.8 and two breaths, this is reached at 4.2 s.
    if (t >= static_cast<float>(breaths_)) {
        Settle();
        return;
    }
    // One breath: up and back down again, smooth at both ends.
    const float phase = t <= 0.0f ? 0.0f : t - std::floor(t);
    const float swell = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * phase);
    if (engine::UiRect* rect = Owner().Ui()) {
        rect->SetDrawLook(1.0f + amplitude_ * swell, rect->DrawAlpha());
    }
}

void ArriveMotion::OnStart() {
    if (engine::UiRect* rect = Owner().Ui()) {
        // Invisible from the start, so the element does not flash at full size before its first
        // update.
        rect->SetDrawLook(ARRIVE_FROM, 0.0f);
    }
}

void ArriveMotion::OnUpdate(float dt) {
    if (!moving_) {
        return;
    }
    time_ += dt;
    const float t = std::clamp((time_ - delay_) / seconds_, 0.0f, 1.0f);
    // Fast first, then slowing: halfway through, u is 0.875 and the scale 0.9925.
    const float u = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    if (engine::UiRect* rect = Owner().Ui()) {
        rect->SetDrawLook(ARRIVE_FROM + (1.0f - ARRIVE_FROM) * u, u);
    }
    // Checked after drawing, so the last step lands on exactly full size and alpha.
    moving_ = t < 1.0f;
}

}  // namespace slotwise
