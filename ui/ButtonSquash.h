#pragma once

#include "engine/Object.h"

namespace slotwise {

namespace engine {
class Button;
}

// A button that squashes a little while it is held and springs back when let go, so that a
// tap answers at once even when its action waits for its delay. A tap too quick for a frame to
// see it held still gives the squash and spring. Drawing only: the button's rectangle, and so
// where it takes presses, stays as it is. Costs nothing at rest.
class ButtonSquash : public engine::Component {
  public:
    void OnStart() override;
    void OnUpdate(float dt) override;

    // How far it is squashed (0 at rest, 1 held; below 0 while it springs past its size).
    float Amount() const { return amount_; }
    bool Moving() const { return moving_; }

    // The scale it is drawn at when fully squashed.
    static constexpr float SQUASHED_SCALE = 0.93f;

  private:
    engine::Button* button_ = nullptr;
    float amount_ = 0.0f;
    float speed_ = 0.0f;
    bool moving_ = false;
    bool sawHeld_ = false;
};

}  // namespace slotwise
