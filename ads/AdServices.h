#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace slotwise {

class BuildSettings;
class MobileAds;
class VideoNetwork;

// The ad unit identifiers and the second network's game identifier of this build, from the build
// settings file. An empty identifier is passed on as it is; the network then refuses it.
struct AdUnitIds {
    std::string banner;
    std::array<std::string, 2> interstitials;
    std::string rewardedVideo;
    std::string secondNetworkGameId;

    static AdUnitIds From(const BuildSettings& settings);
};

// What the ad controllers work with: the two networks, the identifiers and the draw that picks a
// network when both have a video. Set once by the app before the controllers are made; main
// thread only.
class AdServices {
  public:
    static void Use(MobileAds* mobileAds, VideoNetwork* videoNetwork, AdUnitIds ids) {
        mobileAds_ = mobileAds;
        videoNetwork_ = videoNetwork;
        ids_ = std::move(ids);
    }
    // The draw gives 0 or 1, each with equal chance; the game passes its seeded random source.
    static void UseDraw(std::function<int32_t()> draw) { draw_ = std::move(draw); }
    static void Clear() {
        mobileAds_ = nullptr;
        videoNetwork_ = nullptr;
        ids_ = {};
        draw_ = nullptr;
    }

    static MobileAds* Mobile() { return mobileAds_; }
    static VideoNetwork* Video() { return videoNetwork_; }
    static const AdUnitIds& Ids() { return ids_; }
    // 0 or 1; 1 when no draw was set.
    static int32_t Draw() { return draw_ ? (draw_() != 0 ? 1 : 0) : 1; }

  private:
    static inline MobileAds* mobileAds_ = nullptr;
    static inline VideoNetwork* videoNetwork_ = nullptr;
    static inline AdUnitIds ids_;
    static inline std::function<int32_t()> draw_;
};

}  // namespace slotwise
