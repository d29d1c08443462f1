#include "ads/RewardFlow.h"

#include <string>

#include "ads/AdControllers.h"
#include "ads/AdServices.h"
#include "ads/AdsLog.h"
#include "ads/GameAds.h"
#include "ads/RewardAds.h"
#include "ads/VideoRewardAds.h"
#include "progress/Common.h"
#include "progress/SettingsStore.h"

namespace slotwise {

// Both controllers are supplied with a video where none is ready; neither waits for a result.
void GameAds::CheckRewards() {
    const AdControllerSet ads = LiveAdControllers();
    if (VideoRewardAds* first = ads.firstVideo; first != nullptr && !first->IsRewardAdAvailable()) {
        first->CreateAndLoad();
    }
    if (RewardAds* second = ads.secondVideo; second != nullptr && !second->IsRewardAvailable()) {
        second->ReInit();
    }
}

void GameAds::CallReward() {
    const AdControllerSet ads = LiveAdControllers();
    VideoRewardAds* first = ads.firstVideo;
    RewardAds* second = ads.secondVideo;
    auto secondReady = [second] { return second != nullptr && second->IsRewardAvailable(); };
    auto firstReady = [first] { return first != nullptr && first->IsRewardAdAvailable(); };
    // The first network is only asked when the second has a video; both then get half of the
    // requests, drawn anew each time.
    if (secondReady() && firstReady()) {
        if (AdServices::Draw() == 1) {
            first->WatchRewardAd();
        } else {
            second->WatchReward();
        }
        return;
    }
    if (secondReady()) {
        second->WatchReward();
        return;
    }
    if (firstReady()) {
        first->WatchRewardAd();
        return;
    }
    AdsLog::Info("No RewardAds available.");
    // The gate is closed while the more-coins dialog is up; closing this message opens it.
    if (RewardHost* host = RewardFlow::Host()) {
        host->ShowNoVideo(std::string(RewardFlow::NO_VIDEO_TEXT));
    }
}

// The counter is written before the coins, and both land in one atomic save.
void GameAds::RewardSuccess() {
    SettingsBatch batch(Common::Store());
    Common::CountReward();
    if (RewardHost* host = RewardFlow::Host()) {
        host->RewardPaid();
    }
}

void GameAds::RewardFail() {
    AdsLog::Info("Reward Failed.");
    RewardFlow::ResumeWithoutReward();
}

void RewardFlow::ResumeWithoutReward() {
    if (RewardHost* host = Host()) {
        host->ResumeWithoutReward();
    }
}

}  // namespace slotwise
