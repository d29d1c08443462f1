#pragma once

#include "progress/CommonServices.h"

namespace slotwise {

// Common's ad entry points, on the four ad controllers of the run (each does nothing while its
// controller does not exist): the banner (BannerAds.cpp), the interstitials (InterAdsDouble.cpp)
// and the rewarded videos (RewardFlow.cpp).
class GameAds final : public AdService {
  public:
    void CreateAds() override;
    void ShowAds() override;
    void ShowBanner() override;
    void HideBanner() override;
    void CheckRewards() override;
    void CallReward() override;
    void RewardSuccess() override;
    void RewardFail() override;
};

}  // namespace slotwise
