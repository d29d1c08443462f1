#pragma once

#include <memory>

#include "ads/sdk/MobileAds.h"
#include "engine/Object.h"
#include "engine/SingleInstance.h"

namespace slotwise {

// The banner controller: starts the mobile ads network once per run, then makes one banner at
// the bottom of the screen, hidden, and shows or hides it when asked. Common::ShowBanner and
// Common::HideBanner are the rest of the game's way to it. One instance lives for the whole run.
class BannerAds : public engine::Component {
  public:
    static inline engine::SingleInstance<BannerAds> Inst;

    void OnCreate() override;
    void OnStart() override;

    // The network's start-up has completed. May run on any thread: it only hands
    // CreateHiddenBanner to the main thread.
    static void OnAdsInitialized(MobileAds& sdk, engine::ComponentRef<BannerAds> banner);
    void CreateHiddenBanner();
    // Show and hide do nothing before the banner exists, and are not remembered.
    void ShowBanner();
    void HideBanner();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

    bool Exists() const { return bannerView != nullptr; }
    // The visibility last set on the banner; false while there is none.
    bool Shown() const { return bannerView != nullptr && shown_; }

  private:
    void RequestBanner();
    std::unique_ptr<BannerAd> bannerView;
    bool shown_ = false;
};

}  // namespace slotwise
