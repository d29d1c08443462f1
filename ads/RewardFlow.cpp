#include "ads/AdsLog.h"
#include "progress/Common.h"
#include "progress/SettingsStore.h"
#include "screen/GameScene.h"

namespace slotwise {

// No rewarded-video network is linked into this build yet: nothing is ever ready.
void Common::CheckRewards() {
    AdsLog::Info("Rewarded video: no ad network in this build, nothing requested");
}

void Common::CallReward() {
    AdsLog::Info("No RewardAds available.");
}

void Common::RewardSuccess() {
    // The counter and the coins of one reward land in one save.
    SettingsBatch batch(Common::Store());
    Common::CountReward();
    if (GameScene* scene = GameScene::Inst.Get()) {
        scene->RewardSuccess();
    }
}

void Common::RewardFail() {
    AdsLog::Info("Reward Failed.");
}

}  // namespace slotwise
