#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/local/CallbackThread.h"
#include "ads/local/LocalAdSettings.h"
#include "ads/local/LocalAdViews.h"
#include "ads/sdk/MobileAds.h"
#include "ads/sdk/VideoNetwork.h"
#include "engine/Object.h"

namespace slotwise {

namespace engine {
class Engine;
}

// The built-in test network behind both ad interfaces, used on every platform we build. It
// decides everything on the main thread by game time: a load completes after
// LocalAdSettings::loadSeconds and fills with the fill rate; a banner is a strip at the bottom
// of the screen; an interstitial and a rewarded video are full-screen overlays marked as test
// ads, with a countdown, a close button and, for a video, a skip that pays nothing. A finished
// video reports an earned reward of 10 coins (the game pays its own amount).
//
// Its callbacks are raised on the callback thread, as a real network's library raises them on
// threads of its own; the adapter part of this class hands each one to the main thread before
// any handler of the game runs. The start-up callback of the mobile ads interface is the one
// exception: it is called on the callback thread as it is, and the game hands it over itself.
class LocalAdNetwork {
  public:
    LocalAdNetwork(engine::Engine& engine, LocalAdSettings settings, CallbackThread& callbacks);
    ~LocalAdNetwork();
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    MobileAds& Mobile();
    VideoNetwork& Video();
    const LocalAdSettings& Settings() const { return settings_; }

    // Once per frame (a long-lived object of the network calls it): runs what is due, moves the
    // overlay's countdown on, then hands the callbacks raised since the last frame to the
    // callback thread.
    void Update();

    // What the overlay's buttons do: close once the countdown is over; skip a video before.
    void CloseOverlay();
    void SkipOverlay();
    bool OverlayUp() const { return overlay_.has_value(); }
    bool BannerDrawn() const { return views_.BannerShown(); }

    // The network's part of the state dump.
    nlohmann::json DumpState() const;

  private:
    class MobileFront;
    class VideoFront;
    friend class LocalAdObject;
    friend class LocalBanner;
    friend class LocalInterstitial;
    friend class LocalRewardedVideo;

    struct Task {
        double due = 0.0;
        uint64_t order = 0;
        std::function<void()> action;
    };
    struct OverlayRun {
        LocalAdViews::Overlay kind = LocalAdViews::Overlay::Interstitial;
        double endsAt = 0.0;
        bool completed = false;
        std::function<void()> onCompleted;  // the countdown is over
        std::function<void()> onSkip;       // skipped before that
        std::function<void()> onClose;      // closed after that
    };

    double Now() const;
    void After(double seconds, std::function<void()> action);
    // A load's outcome, drawn when it completes: empty when it filled, else the message.
    std::optional<std::string> DrawLoadOutcome();
    // Raised on the callback thread; the handler then runs on the main thread.
    void RaiseToMainThread(std::function<void()> handler);
    // Raised on the callback thread and run there.
    void RaiseOnCallbackThread(std::function<void()> task);
    // False when another ad is already up.
    bool StartOverlay(OverlayRun run);
    // The banner strip shows the banner's state: drawn when shown and loaded.
    void ShowBannerState(bool drawn) { views_.SetBannerShown(drawn); }
    std::weak_ptr<LocalAdNetwork*> Handle() const { return self_; }

    engine::Engine& engine_;
    LocalAdSettings settings_;
    CallbackThread& callbacks_;
    std::mt19937_64 fillDraws_;
    LocalAdViews views_;
    std::unique_ptr<MobileFront> mobile_;
    std::unique_ptr<VideoFront> video_;
    std::vector<Task> tasks_;
    uint64_t nextOrder_ = 0;
    std::vector<std::function<void()>> raised_;
    std::optional<OverlayRun> overlay_;
    engine::ObjectRef pump_;
    std::shared_ptr<LocalAdNetwork*> self_;
};

}  // namespace slotwise
