#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ads/sdk/MobileAds.h"
#include "engine/Object.h"
#include "engine/SingleInstance.h"

namespace slotwise {

// The rewarded-video controller on the mobile ads network: holds at most one video object,
// loads it, shows it when the reward flow asks, and tells the flow when the player earned the
// reward or the video could not be shown. Everything else the network reports is only logged.
// One instance lives for the whole run.
class VideoRewardAds : public engine::Component {
  public:
    static inline engine::SingleInstance<VideoRewardAds> Inst;

    // The object as this controller sees it.
    enum class AdState { None, Loading, Loaded, Failed, Showing, Spent };

    void OnCreate() override;
    void OnStart() override;

    // Replaces the video object with a new one and starts loading it; the old one is dropped as
    // it is, also while it loads.
    void CreateAndLoad();
    // Shows the loaded video; does nothing without one.
    void WatchRewardAd();
    // A video object exists and the network reports it loaded.
    bool IsRewardAdAvailable() const;

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const AdReward& reward);
    void HandleRewardedAdClosed();

    AdState State() const { return state_; }
    static std::string_view StateName(AdState state);

  private:
    std::unique_ptr<RewardedVideoAd> rewardedAd;
    AdState state_ = AdState::None;
    // Whether the video being shown has paid; a video closed without it gives the game back.
    bool rewardEarned_ = false;
};

}  // namespace slotwise
