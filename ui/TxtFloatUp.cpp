/*
 * Lifts text labels one step above their sprite when the object starts; without a sprite their
 * drawing order is left alone.
 */
#include "ui/TxtFloatUp.h"

#include "engine/World.h"

namespace slotwise {

void TxtFloatUp::OnStart() {
    const auto* sprite = Owner().Get<engine::Sprite>();
    if (sprite == nullptr) {
        return;
    }
    const int order = sprite->SortOrder();
    for (engine::Object* child : Owner().Children()) {
        if (auto* label = child->FindInTree<engine::WorldLabel>()) {
            label->SetSortOrder(order + 1);
        }
    }
}

}  // namespace slotwise
