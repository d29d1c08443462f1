#include "ads/RewardFlow.h"

#include <string>

#include "ads/AdServices.h"
#include "ads/AdsLog.h"
#include "ads/RewardAds.h"
#include "ads/VideoRewardAds.h"
#include "progress/Common.h"
#include "progress/SettingsStore.h"
#include "screen/GameScene.h"
#include "ui/GameFace.h"

namespace slotwise {

// Both controllers are supplied with a video where none is ready; neither waits for a result.
void Common::CheckRewards() {
    if (VideoRewardAds* first = VideoRewardAds::Inst.Get();
        first != nullptr && !first->IsRewardAdAvailable()) {
        first->CreateAndLoad();
    }
    if (RewardAds* second = RewardAds::Inst.Get();
        second != nullptr && !second->IsRewardAvailable()) {
        second->ReInit();
    }
}

void Common::CallReward() {
    VideoRewardAds* first = VideoRewardAds::Inst.Get();
    RewardAds* second = RewardAds::Inst.Get();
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
    if (GameFace* face = GameFace::Inst.Get()) {
        face->OpenAlertPanel(std::string(RewardFlow::NO_VIDEO_TEXT));
    }
}

// The counter is written before the coins, and both land in one atomic save.
void Common::RewardSuccess() {
    SettingsBatch batch(Common::Store());
    Common::CountReward();
    if (GameScene* scene = GameScene::Inst.Get()) {
        scene->RewardSuccess();
    }
}

void Common::RewardFail() {
    AdsLog::Info("Reward Failed.");
    RewardFlow::ResumeWithoutReward();
}

void RewardFlow::ResumeWithoutReward() {
    if (GameScene* scene = GameScene::Inst.Get()) {
        scene->ResumeAfterVideo();
    }
}

}  // namespace slotwise
