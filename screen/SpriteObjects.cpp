#include "screen/SpriteObjects.h"

#include "engine/Engine.h"
#include "engine/World.h"

namespace slotwise {

engine::Object& SpriteObjects::InstGO(engine::Engine& engine, const engine::Template& recipe,
                                      float x, float y, float size, int32_t order) {
    engine::Object& object = engine.Instantiate(recipe, engine::Vec2{x, y});
    if (engine::Sprite* sprite = object.Get<engine::Sprite>()) {
        const int width = sprite->PixelWidth();
        // Sizes are screen pixels and the camera shows 100 of them per world unit, as sprites
        // hold 100 texture pixels per unit.
        if (width > 0) {
            object.SetScale(size / static_cast<float>(width));
        }
        sprite->SetSortOrder(order);
    }
    return object;
}

}  // namespace slotwise
