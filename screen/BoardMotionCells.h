#pragma once

// What the board's animations share: the cell's sprite, its tint, and the pop's overshoot. Only
// screen/BoardMotion.cpp and screen/BoardCelebration.cpp include it.

#include <numbers>

#include "engine/World.h"
#include "screen/BoardMotion.h"

namespace slotwise::board_motion {

constexpr float PI = std::numbers::pi_v<float>;
constexpr Rgba WHITE{255, 255, 255, 255};

inline engine::Sprite* SpriteOf(const BoardMotion::Cell& cell) {
    engine::Object* view = cell.view.Get();
    return view != nullptr ? view->Get<engine::Sprite>() : nullptr;
}

inline void Tint(engine::Sprite* sprite, Rgba tint) {
    if (sprite != nullptr && !(sprite->Tint() == tint)) {
        sprite->SetTint(tint);
    }
}

// Grows from `from` past full size and settles back on it; the larger `swing`, the further past.
inline float PopScale(float u, float from, float swing) {
    const float v = u - 1.0f;
    const float back = 1.0f + (swing + 1.0f) * v * v * v + swing * v * v;
    return from + (1.0f - from) * back;
}

}  // namespace slotwise::board_motion
