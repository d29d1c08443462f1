#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/sdk/AdEvent.h"

namespace slotwise {

// What a load asks the network for. The game always sends the default request: no targeting, no
// keywords, no test devices.
struct LoadRequest {
    std::vector<std::string> keywords;
    std::vector<std::string> testDevices;
};

// What a rewarded video reports when the player has earned its reward. The game pays its own
// fixed amount whatever the network reports here.
struct AdReward {
    std::string type;
    double amount = 0.0;
};

// The banner's size: as wide as the screen, as high as the network chooses for the device.
enum class BannerSize { ScreenWide };
enum class BannerPosition { Bottom };

// Every event of the objects below is delivered on the main thread: an adapter whose network
// calls back on another thread hands the call over first. Dropping an object (its unique_ptr)
// stops its events; an ad it is showing plays to its end.

// A banner of the mobile ads network.
class BannerAd {
  public:
    virtual ~BannerAd() = default;
    virtual void Load(const LoadRequest& request) = 0;
    // Show and hide set the visibility whether or not the ad has loaded yet; an ad that loads
    // later appears only when the banner is shown then.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    AdEvent<> onLoaded;
    AdEvent<const std::string&> onFailedToLoad;  // the network's message
    AdEvent<> onOpening;
    AdEvent<> onClosed;
    AdEvent<> onLeavingApplication;
};

// A full-screen interstitial of the mobile ads network.
class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void Load(const LoadRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // The ad plays over the game; destroying the object right after asking it to show does not
    // cut the ad short, and a destroyed object reports not loaded.
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    AdEvent<> onLoaded;
    AdEvent<const std::string&> onFailedToLoad;
    AdEvent<> onOpening;
    AdEvent<> onClosed;
    AdEvent<> onLeavingApplication;
};

// A rewarded video of the mobile ads network.
class RewardedVideoAd {
  public:
    virtual ~RewardedVideoAd() = default;
    virtual void Load(const LoadRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    AdEvent<> onLoaded;
    AdEvent<const std::string&> onFailedToLoad;
    AdEvent<> onOpening;
    AdEvent<const std::string&> onFailedToShow;
    AdEvent<const AdReward&> onUserEarnedReward;
    AdEvent<> onClosed;
};

// What the network's start-up reports.
struct MobileAdsStatus {
    bool ready = false;
};

// The mobile ads network: banner, interstitials and rewarded videos.
class MobileAds {
  public:
    virtual ~MobileAds() = default;
    // Starts the network once per run; returns at once. `done` may be called on any thread and
    // must not touch game state: it can hand work on with RunOnMainThread.
    virtual void Initialise(std::function<void(const MobileAdsStatus&)> done) = 0;
    // Runs the action on the main thread at the start of a later frame. Thread-safe.
    virtual void RunOnMainThread(std::function<void()> action) = 0;

    virtual std::unique_ptr<BannerAd> MakeBanner(const std::string& adUnitId, BannerSize size,
                                                 BannerPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> MakeInterstitial(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<RewardedVideoAd> MakeRewardedVideo(const std::string& adUnitId) = 0;
};

}  // namespace slotwise
