#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"

namespace slotwise {

namespace engine {
class Engine;
class Label;
}  // namespace engine

// What the test network draws: the banner strip along the bottom edge and the full-screen
// overlay of an interstitial or a rewarded video, both marked as test ads. The objects live for
// the whole run, drawn over every screen.
class LocalAdViews {
  public:
    enum class Overlay { Interstitial, RewardedVideo };

    explicit LocalAdViews(engine::Engine& engine);

    // The strip: as wide as the screen, its height from the density.
    void SetBannerShown(bool shown);
    bool BannerShown() const;
    // The strip's height in screen pixels.
    float BannerHeightPixels() const { return bannerPixels_; }

    // Opens the overlay; skipping is offered for a video only.
    void OpenOverlay(Overlay kind);
    // Seconds left before the close button appears (a video pays at the end).
    void SetCountdown(double secondsLeft);
    // The countdown is over: the close button appears, the skip button goes.
    void SetCountdownDone(bool rewardEarned);
    void CloseOverlay();
    bool OverlayShown() const;

    // Set by the network: what the overlay's buttons do.
    std::function<void()> onClose;
    std::function<void()> onSkip;

  private:
    // Sizes the strip for the screen: its height from the screen's height and density.
    void FitBanner();

    engine::Engine& engine_;
    float bannerPixels_ = 0.0f;
    engine::ObjectRef strip_;
    engine::ObjectRef badge_;
    engine::ObjectRef bannerText_;
    engine::ObjectRef bannerLayer_;
    engine::ObjectRef overlayLayer_;
    engine::ObjectRef closeButton_;
    engine::ObjectRef skipButton_;
    engine::Label* title_ = nullptr;
    engine::Label* countdown_ = nullptr;
    engine::Label* caption_ = nullptr;
    Overlay kind_ = Overlay::Interstitial;
    int shownSeconds_ = -1;
};

}  // namespace slotwise
