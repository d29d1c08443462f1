/*
 * Each frame turns the scroll offset, and the width of content left beyond the right end, into the
 * opacity of the two fade images. Without a scroll view, its content or either rectangle, both
 * images keep the opacity they had.
 */
#include "screen/PanelEdgeFades.h"

#include <algorithm>
#include <cmath>

namespace slotwise {

namespace {
// Interface units of content beyond an end at which its fade is at full strength.
constexpr float FULL_FADE_AT = 24.0f;
}  // namespace

void PanelEdgeFades::SetStrength(engine::Image& fade, float strength) {
    const auto alpha = static_cast<uint8_t>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 255.0f));
    if (fade.Color().a != alpha) {
        fade.SetColor(Rgba{255, 255, 255, alpha});
    }
}

void PanelEdgeFades::OnUpdate(float dt) {
    (void)dt;
    auto* scroll = Owner().Get<engine::ScrollView>();
    engine::Object* content = scroll != nullptr ? scroll->Content() : nullptr;
    if (content == nullptr || content->Ui() == nullptr || Owner().Ui() == nullptr) {
        return;
    }
    const float offset = scroll->ContentOffset();
    const float beyondRight = content->Ui()->Size().x - Owner().Ui()->Size().x - offset;
    // An offset of 12 units gives strength 0.5 and alpha 128; a negative distance clamps to 0,
    // which hides the fade.
    SetStrength(*left_, offset / FULL_FADE_AT);
    SetStrength(*right_, beyondRight / FULL_FADE_AT);
}

}  // namespace slotwise
