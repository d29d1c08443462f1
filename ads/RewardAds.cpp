/*
 * Runs the rewarded video of the second network from start-up to the finish report. OnStart fixes
 * the game identifier and calls InitializeAds, which registers this controller as listener before
 * starting the network. WatchReward shows a ready video or else starts the network again, and
 * OnVideoFinish turns the outcome into Common::RewardSuccess or Common::RewardFail. The network is
 * looked up in AdServices at each use and is not owned here.
 */
#include "ads/RewardAds.h"

#include "ads/AdServices.h"
#include "ads/AdsLog.h"
#include "progress/Common.h"

namespace slotwise {

void RewardAds::OnCreate() {
    if (Inst.Claim(*this, true)) {
        gameId = AdServices::Ids().secondNetworkGameId;
    }
}

void RewardAds::OnStart() {
    if (Inst.Get() != this) {
        return;
    }
    // InitializeAds and ReInit both use this copy, so a later change to gameId alone does not
    // reach the network.
    activeGameId = gameId;
    InitializeAds();
}

void RewardAds::OnDestroy() {
    // The network was given a plain pointer to this controller, so it must be withdrawn before the
    // object goes. A duplicate never registered, so its listening_ is false and nothing is
    // removed.
    if (listening_ && AdServices::Video() != nullptr) {
        AdServices::Video()->RemoveListener(this);
    }
    listening_ = false;
}

void RewardAds::InitializeAds() {
    VideoNetwork* network = AdServices::Video();
    if (activeGameId.empty()) {
        AdsLog::Error("RewardAds: rewarded ads failed to initialise: the game id is null or empty");
        return;
    }
    if (network == nullptr || !network->IsSupported()) {
        AdsLog::Warning(
            "RewardAds: rewarded ads cannot be initialised: the platform is not supported");
        return;
    }
    if (network->IsInitialised()) {
        AdsLog::Info("RewardAds: rewarded ads are already initialised");
        return;
    }
    AdsLog::Info("RewardAds: initialising rewarded ads with game id " + activeGameId +
                 ", test mode " + (testMode ? "enabled" : "disabled"));
    // Registered first, so that a report raised during start-up finds its listener.
    network->AddListener(this);
    listening_ = true;
    network->Initialise(activeGameId, testMode);
}

bool RewardAds::IsRewardAvailable() const {
    const VideoNetwork* network = AdServices::Video();
    return network != nullptr && network->IsReady(placementId);
}

void RewardAds::WatchReward() {
    if (IsRewardAvailable()) {
        AdServices::Video()->Show(placementId);
        return;
    }
    AdsLog::Info("RewardAds: the network's ads are not ready");
    ReInit();
}

void RewardAds::ReInit() {
    if (VideoNetwork* network = AdServices::Video()) {
        // Calls the network directly and not through InitializeAds, which would stop at an
        // initialised network.
        network->Initialise(activeGameId, testMode);
    }
}

void RewardAds::OnVideoReady(const std::string& placement) {
    if (placement == placementId) {
        AdsLog::Info("RewardAds: the network's rewarded video is ready");
    } else {
        AdsLog::Info("RewardAds: the network's rewarded video is not ready");
    }
}

void RewardAds::OnVideoError(const std::string& message) {
    (void)message;
}

void RewardAds::OnVideoStart(const std::string& placement) {
    (void)placement;
}

void RewardAds::OnVideoFinish(const std::string& placement, VideoOutcome outcome) {
    // Any placement's finish counts alike.
    (void)placement;
    switch (outcome) {
        case VideoOutcome::Failed:
        case VideoOutcome::Skipped:
            // A failed and a skipped video are treated alike: the unpaid end is reported first,
            // then the network is started again.
            Common::RewardFail();
            ReInit();
            return;
        case VideoOutcome::Finished:
            Common::RewardSuccess();
            return;
    }
}

}  // namespace slotwise
