#pragma once

#include "engine/Object.h"

namespace slotwise {

// A small motion at rest: the object swells and settles, breathing, by amplitude of its size
// every period seconds, after a first delay. After a few breaths it stands still, until the
// next press anywhere wakes it; it also stands still while the window is hidden, so that an
// idle screen draws nothing. Drawing only (the element's draw scale).
class RestMotion : public engine::Component {
  public:
    RestMotion(float amplitude, float period, float delay, int breaths = REST_BREATHS)
        : amplitude_(amplitude), period_(period), delay_(delay), breaths_(breaths) {}
    void OnUpdate(float dt) override;
    // Breathing now, not standing still.
    bool Moving() const { return moving_; }

    static constexpr int REST_BREATHS = 2;

  private:
    void Settle();

    float amplitude_;
    float period_;
    float delay_;
    int breaths_;
    float time_ = 0.0f;
    bool moving_ = true;
};

// An element arriving on a new screen: after delay it fades in and grows the last few percent
// to its size over seconds, then stands still. Drawing only: it takes presses from the start.
class ArriveMotion : public engine::Component {
  public:
    ArriveMotion(float delay, float seconds) : delay_(delay), seconds_(seconds) {}
    void OnStart() override;
    void OnUpdate(float dt) override;
    bool Moving() const { return moving_; }

  private:
    float delay_;
    float seconds_;
    float time_ = 0.0f;
    bool moving_ = true;
};

}  // namespace slotwise
