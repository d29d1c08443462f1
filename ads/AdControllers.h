#pragma once

#include <nlohmann/json.hpp>

namespace slotwise {

namespace engine {
class Engine;
}

class BannerAds;
class InterAdsDouble;
class RewardAds;
class VideoRewardAds;

// Makes the objects of the four long-lived ad controllers (banner, interstitials and the two
// rewarded-video controllers). A screen that makes them again gets copies that destroy
// themselves, so any screen shown before the first game screen may call it.
void AddAdControllers(engine::Engine& engine);

// The four controllers while they live (nullptr for one not made yet or gone). This is where the
// game finds them: GameAds, the ads dump and the game screen's banner questions all ask here.
struct AdControllerSet {
    BannerAds* banner = nullptr;
    InterAdsDouble* interstitials = nullptr;
    VideoRewardAds* firstVideo = nullptr;
    RewardAds* secondVideo = nullptr;
};
AdControllerSet LiveAdControllers();

// The ads section of the state dump: the banner, each interstitial slot, the rewarded
// controllers' readiness, the stored reward counter and the ad log lines of the run.
nlohmann::json AdsDump();

}  // namespace slotwise
