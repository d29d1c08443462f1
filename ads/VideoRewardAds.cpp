/*
 * Runs the rewarded video of the mobile ads network, one ad object at a time. CreateAndLoad makes
 * the object, attaches the handlers and loads it; WatchRewardAd shows it once loaded; the handlers
 * record the state and report the outcome. The reward is paid when the network says it was earned,
 * and rewardEarned_ tells the close handler whether that happened. No handler here loads the next
 * video: GameAds::CheckRewards calls CreateAndLoad again when none is ready.
 */
#include "ads/VideoRewardAds.h"

#include <sstream>

#include "ads/AdServices.h"
#include "ads/AdsLog.h"
#include "ads/RewardFlow.h"
#include "progress/Common.h"

namespace slotwise {

void VideoRewardAds::OnCreate() {
    Inst.Claim(*this, true);
}

void VideoRewardAds::OnStart() {
    if (Inst.Get() == this) {
        CreateAndLoad();
    }
}

void VideoRewardAds::CreateAndLoad() {
    MobileAds* sdk = AdServices::Mobile();
    if (sdk == nullptr) {
        return;
    }
    // Takes the place of whatever video was held, so the state and the reward flag start afresh
    // with it.
    rewardedAd = sdk->MakeRewardedVideo(AdServices::Ids().rewardedVideo);
    state_ = AdState::Loading;
    rewardEarned_ = false;
    // The handlers die with the object, and the object with this controller.
    rewardedAd->onLoaded.Add([this] { HandleRewardedAdLoaded(); });
    rewardedAd->onFailedToLoad.Add(
        [this](const std::string& message) { HandleRewardedAdFailedToLoad(message); });
    rewardedAd->onOpening.Add([this] { HandleRewardedAdOpening(); });
    rewardedAd->onFailedToShow.Add(
        [this](const std::string& message) { HandleRewardedAdFailedToShow(message); });
    rewardedAd->onUserEarnedReward.Add(
        [this](const AdReward& reward) { HandleUserEarnedReward(reward); });
    rewardedAd->onClosed.Add([this] { HandleRewardedAdClosed(); });
    rewardedAd->Load(LoadRequest{});
}

void VideoRewardAds::WatchRewardAd() {
    // Returns without reporting an outcome; GameAds::CallReward asks for availability before it
    // calls this.
    if (!IsRewardAdAvailable()) {
        return;
    }
    // State and flag are set before Show, so a handler that runs during that call is not
    // overwritten afterwards.
    state_ = AdState::Showing;
    rewardEarned_ = false;
    rewardedAd->Show();
}

bool VideoRewardAds::IsRewardAdAvailable() const {
    return rewardedAd != nullptr && rewardedAd->IsLoaded();
}

void VideoRewardAds::HandleRewardedAdLoaded() {
    AdsLog::Info("HandleRewardedAdLoaded event received");
    state_ = AdState::Loaded;
}

void VideoRewardAds::HandleRewardedAdFailedToLoad(const std::string& message) {
    AdsLog::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
    state_ = AdState::Failed;
}

void VideoRewardAds::HandleRewardedAdOpening() {
    AdsLog::Info("HandleRewardedAdOpening event received");
}

void VideoRewardAds::HandleRewardedAdFailedToShow(const std::string& message) {
    AdsLog::Info("HandleRewardedAdFailedToShow event received with message: " + message);
    // A video that could not be shown counts as used up and ends as unpaid.
    state_ = AdState::Spent;
    Common::RewardFail();
}

void VideoRewardAds::HandleUserEarnedReward(const AdReward& reward) {
    // The amount as the network wrote it: 10, 2.5.
    std::ostringstream amount;
    // The stream's default format drops trailing zeros, where std::to_string would give 2.500000
    // for 2.5.
    amount << reward.amount;
    AdsLog::Info("HandleRewardedAdRewarded event received for " + amount.str() + " " + reward.type);
    // Set before paying, so that a close event arriving after this does not also run the unpaid
    // ending.
    rewardEarned_ = true;
    Common::RewardSuccess();
}

void VideoRewardAds::HandleRewardedAdClosed() {
    AdsLog::Info("HandleRewardedAdClosed event received");
    state_ = AdState::Spent;
    // Closed early, the flag is still false and the game resumes without coins. After an earned
    // reward it is true, and RewardSuccess has already done the resuming.
    if (!rewardEarned_) {
        RewardFlow::ResumeWithoutReward();
    }
    rewardEarned_ = false;
}

std::string_view VideoRewardAds::StateName(AdState state) {
    switch (state) {
        case AdState::None:
            return "none";
        case AdState::Loading:
            return "loading";
        case AdState::Loaded:
            return "loaded";
        case AdState::Failed:
            return "failed";
        case AdState::Showing:
            return "showing";
        case AdState::Spent:
            return "spent";
    }
    // A value outside the enumeration falls through the switch and reads as none.
    return "none";
}

}  // namespace slotwise
