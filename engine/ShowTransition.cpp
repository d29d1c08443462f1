/*
 * Fades a layer in and out and scales its grown element, as a four-phase state machine on game
 * time. Advance compares the shown flag with the phase, restarts since_ on a change and turns the
 * elapsed time into a share of the duration. The static curves turn that share into opacity and
 * scale, and Apply writes them to the rects. Once a phase is at rest, Advance writes nothing and
 * returns false.
 */
#include "engine/ShowTransition.h"

#include <algorithm>

#include "engine/UiRect.h"

namespace slotwise::engine {

namespace {

// Cubic, so most of the change comes early: 0.5 gives 0.875. The clamp matters to OpenAlpha, which
// passes shares up to 1.5.
float EaseOut(float t) {
    const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - u * u * u;
}

}  // namespace

// The panel is opaque well before it is fully grown: it fades in over the first two thirds.
float ShowTransition::OpenAlpha(float share) {
    return EaseOut(share * 1.5f);
}

float ShowTransition::OpenScale(float share, float startScale) {
    return startScale + (1.0f - startScale) * EaseOut(share);
}

float ShowTransition::CloseAlpha(float share) {
    const float t = std::clamp(share, 0.0f, 1.0f);
    return 1.0f - t * t;
}

void ShowTransition::Apply(float scale, float alpha) {
    alpha_ = alpha;
    if (UiRect* rect = Owner().Ui()) {
        rect->SetDrawLook(1.0f, alpha);
    }
    if (Object* grown = grown_.Get(); grown != nullptr && grown->Ui() != nullptr) {
        grown->Ui()->SetDrawLook(scale, 1.0f);
    }
}

double ShowTransition::OpenedAt() const {
    return phase_ == Phase::Opening || phase_ == Phase::Open ? since_ : -1.0;
}

void ShowTransition::Resume(double openedAt) {
    if (openedAt < 0.0) {
        phase_ = Phase::Open;
        Apply(1.0f, 1.0f);
        return;
    }
    // The next drawing brings the look up to the time, or to rest where the opening is over.
    phase_ = Phase::Opening;
    since_ = openedAt;
}

bool ShowTransition::Advance(double time, float frameSeconds, bool shown) {
    const bool open = phase_ == Phase::Opening || phase_ == Phase::Open;
    // Showing a layer that is still closing starts the opening over, not from its current opacity.
    if (shown && !open) {
        phase_ = Phase::Opening;
        // The cap keeps one long frame from using up the opening: a 0.5 s frame counts as 1/60 s.
        since_ = time - std::clamp(frameSeconds, 0.0f, 1.0f / 60.0f);
    } else if (!shown && open) {
        phase_ = Phase::Closing;
        since_ = time;
    }
    const auto elapsed = static_cast<float>(time - since_);
    switch (phase_) {
        case Phase::Opening: {
            // A duration of zero counts as finished, which also avoids the division.
            const float share = openSeconds_ > 0.0f ? elapsed / openSeconds_ : 1.0f;
            if (share >= 1.0f) {
                phase_ = Phase::Open;
                Apply(1.0f, 1.0f);
                return false;
            }
            Apply(OpenScale(share, startScale_), OpenAlpha(share));
            return true;
        }
        case Phase::Closing: {
            const float share = closeSeconds_ > 0.0f ? elapsed / closeSeconds_ : 1.0f;
            if (share >= 1.0f) {
                phase_ = Phase::Hidden;
                Apply(1.0f, 0.0f);
                return false;
            }
            Apply(1.0f, CloseAlpha(share));
            return true;
        }
        case Phase::Open:
        case Phase::Hidden:
            return false;
    }
    return false;
}

}  // namespace slotwise::engine
