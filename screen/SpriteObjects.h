#pragma once

#include "progress/CommonServices.h"

namespace slotwise {

// Common::InstGO's work: an object made from a sprite template, sized in screen pixels.
class SpriteObjects final : public ObjectMaker {
  public:
    engine::Object& InstGO(engine::Engine& engine, const engine::Template& recipe, float x, float y,
                           float size, int32_t order) override;
};

}  // namespace slotwise
