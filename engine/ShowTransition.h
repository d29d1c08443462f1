#pragma once

#include "engine/Object.h"

namespace slotwise::engine {

// How a layer comes and goes. From the frame it is shown it fades in over openSeconds while its
// grown element (a dialog's panel) grows from startScale to its full size, both easing out; it
// takes presses at once, where it rests. After it is hidden it is still drawn, fading out over
// closeSeconds, and takes no presses. The look follows the game clock, so a headless run shows
// the same frames every time. The renderer brings it up to date before each drawing, shown or
// hidden; it asks for no frame at rest.
class ShowTransition : public Component {
  public:
    ShowTransition(float openSeconds, float closeSeconds, float startScale,
                   ObjectRef grown = ObjectRef())
        : openSeconds_(openSeconds),
          closeSeconds_(closeSeconds),
          startScale_(startScale),
          grown_(std::move(grown)) {}

    // The element that grows as the layer opens.
    void SetGrown(ObjectRef grown) { grown_ = std::move(grown); }

    // Engine use (the renderer, before it draws): brings the look up to the game time, the layer
    // being shown or not; frameSeconds is the frame's length (a layer first drawn the frame it is
    // shown has already come one frame of the way). True while it still moves.
    bool Advance(double time, float frameSeconds, bool shown);
    // A hidden layer that is still fading out.
    bool DrawnHidden() const { return phase_ == Phase::Closing; }
    // The opacity the layer was last drawn at (0 while hidden).
    float Alpha() const { return alpha_; }
    bool Moving() const { return phase_ == Phase::Opening || phase_ == Phase::Closing; }
    // When the layer, shown, began to open (game time); a negative value while it is hidden.
    double OpenedAt() const;
    // The layer, shown again after the screen was built anew (a resize), goes on from where it
    // stood: opening since openedAt, or at rest for a negative value, without opening again.
    void Resume(double openedAt);

    // The opening's opacity and scale and the closing's opacity at a share (0 to 1) of their time.
    static float OpenAlpha(float share);
    static float OpenScale(float share, float startScale);
    static float CloseAlpha(float share);

  private:
    enum class Phase { Hidden, Opening, Open, Closing };
    void Apply(float scale, float alpha);

    float openSeconds_;
    float closeSeconds_;
    float startScale_;
    ObjectRef grown_;
    Phase phase_ = Phase::Hidden;
    double since_ = 0.0;
    float alpha_ = 0.0f;
};

}  // namespace slotwise::engine
