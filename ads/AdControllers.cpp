/*
 * Turns the build settings into ad unit identifiers, creates the four ad controllers as engine
 * objects, and gathers the live ones for the game and for the state dump. AddAdControllers only
 * creates the objects; each controller claims its own Inst in OnCreate, and LiveAdControllers
 * reads those Insts. AdsDump uses the same lookup, so it reports on the very controllers that the
 * game's ad calls reach.
 */
#include "ads/AdControllers.h"

#include "ads/AdServices.h"
#include "ads/AdsLog.h"
#include "ads/BannerAds.h"
#include "ads/InterAdsDouble.h"
#include "ads/RewardAds.h"
#include "ads/VideoRewardAds.h"
#include "engine/Engine.h"
#include "progress/BuildSettings.h"
#include "progress/Common.h"
#include "progress/SettingsStore.h"

namespace slotwise {

AdUnitIds AdUnitIds::From(const BuildSettings& settings) {
    AdUnitIds ids;
    ids.banner = settings.Get(BuildSettings::BANNER_AD_UNIT);
    // The order fixes the slot numbers: the first entry becomes slot 0, which GameAds::ShowAds
    // tries first.
    ids.interstitials = {settings.Get(BuildSettings::INTERSTITIAL_AD_UNIT_0),
                         settings.Get(BuildSettings::INTERSTITIAL_AD_UNIT_1)};
    ids.rewardedVideo = settings.Get(BuildSettings::REWARDED_AD_UNIT);
    ids.secondNetworkGameId = settings.Get(BuildSettings::SECOND_NETWORK_GAME_ID);
    return ids;
}

void AddAdControllers(engine::Engine& engine) {
    engine.CreateObject("BannerAds").Add<BannerAds>();
    engine.CreateObject("InterAdsDouble").Add<InterAdsDouble>();
    engine.CreateObject("VideoRewardAds").Add<VideoRewardAds>();
    engine.CreateObject("RewardAds").Add<RewardAds>();
}

AdControllerSet LiveAdControllers() {
    return AdControllerSet{BannerAds::Inst.Get(), InterAdsDouble::Inst.Get(),
                           VideoRewardAds::Inst.Get(), RewardAds::Inst.Get()};
}

nlohmann::json AdsDump() {
    nlohmann::json out;
    const AdControllerSet ads = LiveAdControllers();
    const BannerAds* banner = ads.banner;
    // The null test comes first, so a controller that does not exist reads as false and is not
    // dereferenced.
    out["banner"] = {{"exists", banner != nullptr && banner->Exists()},
                     {"shown", banner != nullptr && banner->Shown()}};
    // Made an array explicitly, so that without an interstitial controller the dump holds [] and
    // not null.
    nlohmann::json slots = nlohmann::json::array();
    if (const InterAdsDouble* inter = ads.interstitials) {
        for (int32_t i = 0; i < inter->GetTotalInterAds(); ++i) {
            slots.push_back(InterAdsDouble::StateName(inter->State(i)));
        }
    }
    out["interstitials"] = std::move(slots);
    const VideoRewardAds* first = ads.firstVideo;
    out["videoRewardAds"] = {
        {"ready", first != nullptr && first->IsRewardAdAvailable()},
        {"state", VideoRewardAds::StateName(first != nullptr ? first->State()
                                                             : VideoRewardAds::AdState::None)}};
    const RewardAds* second = ads.secondVideo;
    out["rewardAds"] = {{"ready", second != nullptr && second->IsRewardAvailable()},
                        {"listening", second != nullptr && second->Listening()}};
    out["REWARD_COUNT"] = Common::GetInt(Common::KEY_REWARD_COUNT);
    out["log"] = AdsLog::Lines();
    return out;
}

}  // namespace slotwise
