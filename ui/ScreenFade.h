#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/SingleInstance.h"

namespace slotwise {

// The fade through the background's colour between screens, over the whole run: in the last
// moments before a screen change the screen sinks into it, and the next screen rises out of it
// after its load. The load itself stays at its time, and nothing waits for the fade;
// presses go through it to the screen below. A fade-out whose load never came (its action was
// dropped) rises again. At rest the layer is hidden and costs nothing.
class ScreenFade : public engine::Component {
  public:
    static inline engine::SingleInstance<ScreenFade> Inst;

    void OnCreate() override;
    void OnUpdate(float dt) override;

    // A screen load is due seconds from now: the screen fades out over the last part of the wait.
    void FadeOutFor(double seconds);
    // How much of the background covers the screen now (0 to 1).
    float Alpha() const { return alpha_; }

    static constexpr double OUT_SECONDS = 0.12;
    static constexpr double IN_SECONDS = 0.2;

    engine::Object* cover = nullptr;  // the background's colour over the whole screen

  private:
    void Cover(float alpha);

    uint64_t loads_ = 0;
    double outFrom_ = 0.0;
    double outTo_ = 0.0;
    double inFrom_ = 0.0;
    bool fadingOut_ = false;
    bool fadingIn_ = false;
    float alpha_ = 0.0f;
};

// Makes the fade's layer (a copy made by a later screen destroys itself).
void AddScreenFade(engine::Engine& engine);

// Loads the screen name seconds from now, as a delayed action of owner (dropped with it), fading
// through the background around the load.
void LoadScreenAfter(engine::Object& owner, double seconds, const std::string& name);
// The same, with the screen's name chosen when the load is due.
void LoadScreenAfter(engine::Object& owner, double seconds, std::function<std::string()> name);

}  // namespace slotwise
