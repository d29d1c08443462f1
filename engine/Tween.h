#pragma once

#include "engine/Object.h"

namespace slotwise::engine {

// A uniform scale animation of an object: from its present scale to target over seconds with a
// smooth ease (quadratic in and out), then, with yoyo, back to the starting scale over the same
// time again. Runs on the following frames and ends exactly at its last value. A new tween on
// the same object replaces the running one (which first jumps to its end). Dropped when the
// object is destroyed.
class ScaleTween : public Component {
  public:
    // Starts (or restarts) the animation.
    void Start(float target, float seconds, bool yoyo);
    // True while it runs.
    bool Running() const { return running_; }
    void OnUpdate(float dt) override;

  private:
    bool running_ = false;
    bool yoyo_ = false;
    float from_ = 1.0f;
    float to_ = 1.0f;
    float seconds_ = 0.0f;
    float elapsed_ = 0.0f;
};

// Starts a scale tween on object (adding the component when missing) and returns it.
ScaleTween& TweenScale(Object& object, float target, float seconds, bool yoyo);

}  // namespace slotwise::engine
