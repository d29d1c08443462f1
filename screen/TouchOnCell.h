#pragma once

#include "engine/Object.h"

namespace slotwise {

class GameScene;

// The tap receiver of a cell view: a press on the cell's collider selects through that cell,
// while the input gate is open and the press is not on the interface.
class TouchOnCell : public engine::Component {
  public:
    void OnPress(const engine::PressEvent& press) override;

    // Set by the game screen that makes the cell.
    engine::ComponentRef<GameScene> scene;
};

}  // namespace slotwise
