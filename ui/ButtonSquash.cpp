#include "ui/ButtonSquash.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace slotwise {

namespace {

// Pressed in within about 60 ms; let go, a spring that overshoots once and settles within about
// a quarter of a second.
constexpr float PRESS_RATE = 18.0f;
constexpr float SPRING = 900.0f;
constexpr float DAMPING = 32.0f;
constexpr float REST = 0.002f;

}  // namespace

void ButtonSquash::OnStart() {
    button_ = Owner().Get<engine::Button>();
    if (button_ != nullptr) {
        button_->AddClickListener([this] {
            if (!sawHeld_) {
                // Released before any frame saw it held: squashed at once, springing back.
                amount_ = 1.0f;
                speed_ = 0.0f;
                moving_ = true;
            }
            sawHeld_ = false;
        });
    }
}

void ButtonSquash::OnUpdate(float dt) {
    const bool held = button_ != nullptr && button_->Held();
    if (!held && !moving_) {
        return;
    }
    dt = std::clamp(dt, 0.0f, 1.0f / 30.0f);
    if (held) {
        sawHeld_ = true;
        amount_ += (1.0f - amount_) * std::min(1.0f, PRESS_RATE * dt);
        speed_ = 0.0f;
        moving_ = true;
    } else {
        // Two half steps keep the spring steady at a low frame rate.
        for (int i = 0; i < 2; ++i) {
            const float h = dt * 0.5f;
            speed_ += (-SPRING * amount_ - DAMPING * speed_) * h;
            amount_ += speed_ * h;
        }
        if (std::fabs(amount_) < REST && std::fabs(speed_) < REST * 20.0f) {
            amount_ = 0.0f;
            speed_ = 0.0f;
            moving_ = false;
        }
    }
    if (engine::UiRect* rect = Owner().Ui()) {
        rect->SetDrawLook(1.0f - (1.0f - SQUASHED_SCALE) * amount_, rect->DrawAlpha());
    }
}

}  // namespace slotwise
