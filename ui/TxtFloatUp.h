#pragma once

#include "engine/Object.h"

namespace slotwise {

// Keeps the text of a sprite object drawn above the sprite: when it starts, the first text label
// in or below each direct child takes the sprite's drawing order plus one. Read once; children
// added later are not touched.
class TxtFloatUp : public engine::Component {
  public:
    void OnStart() override;
};

}  // namespace slotwise
