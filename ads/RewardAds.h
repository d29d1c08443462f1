#pragma once

#include <string>

#include "ads/sdk/VideoNetwork.h"
#include "engine/Object.h"
#include "engine/SingleInstance.h"

namespace slotwise {

// The rewarded-video controller on the second ad network: starts the network once, answers
// whether a video is ready for its placement, shows it when the reward flow asks, and turns the
// network's finish report into a paid or an unpaid video. It is the listener the network calls.
// One instance lives for the whole run.
class RewardAds : public engine::Component, public VideoNetworkListener {
  public:
    static inline engine::SingleInstance<RewardAds> Inst;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // The network's answer for `placementId`, asked anew on every call.
    bool IsRewardAvailable() const;
    // Shows a video, or starts the network again when none is ready.
    void WatchReward();
    // Starts the network again with the identifier in use; nothing else.
    void ReInit();

    void OnVideoReady(const std::string& placement) override;
    void OnVideoError(const std::string& message) override;
    void OnVideoStart(const std::string& placement) override;
    void OnVideoFinish(const std::string& placement, VideoOutcome outcome) override;

    // Whether start-up reached the network and made this controller its listener.
    bool Listening() const { return listening_; }

    std::string gameId;
    bool testMode = false;
    std::string placementId = "rewardedVideo";
    std::string activeGameId;

  private:
    void InitializeAds();
    bool listening_ = false;
};

}  // namespace slotwise
