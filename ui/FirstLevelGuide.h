#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"

namespace slotwise {

class GameFace;
class GameScene;

// The first level of a fresh install shows the player the two taps of the game: a ring around a
// cell with "TAP A CELL", then, once a slot is picked, around that slot's answer in the panel
// with "NOW TAP ITS ANSWER", and once it is placed a last word that goes by itself. SKIP ends it
// at any step. It blocks nothing but its own SKIP button, and once seen through or skipped it is
// not shown again: the store keeps that.
class FirstLevelGuide : public engine::Component {
  public:
    enum class Step { Off, Cell, Answer, Done };

    // Starts the guide where it is due: the first level of the first pack, on an install that has
    // not been shown it. Returns whether it started.
    bool StartIfDue();
    void Skip();
    // After the screen was built anew (a resize): the guide goes on at the step it showed, as
    // long into it as it was.
    void Resume(Step step, float stepTime);
    Step CurrentStep() const { return step_; }
    float StepTime() const { return stepTime_; }
    void OnUpdate(float dt) override;

    // How long the last word stays. The ring holds still, so that a guide left alone draws
    // nothing.
    static constexpr float DONE_SECONDS = 2.5f;

    // ---- Set by the screen's layout -------------------------------------------------------
    engine::Object* root = nullptr;    // holds the ring and the bubble
    engine::Object* ring = nullptr;    // around what to tap
    engine::Object* bubble = nullptr;  // the words and SKIP
    engine::Label* txtGuide = nullptr;
    engine::Button* btnSkip = nullptr;
    engine::ComponentRef<GameScene> scene;  // the game screen it guides through
    engine::ComponentRef<GameFace> face;    // the HUD, whose lower bar the bubble keeps above

  private:
    void Enter(Step step);
    void Finish();
    // Places the ring around a box on screen (pixels, origin bottom-left), margin interface
    // units clear of it across and up.
    void RingAround(const engine::Rect& box, engine::Vec2 margin);
    void PlaceBubble();
    Step step_ = Step::Off;
    float stepTime_ = 0.0f;
    bool wired_ = false;
};

}  // namespace slotwise
