/*
 * Starts the mobile ads network and keeps one banner, created hidden and then shown or hidden on
 * request. Control runs from OnStart through the network's completion callback to the main thread,
 * where CreateHiddenBanner makes the banner. GameAds reaches the live controller through
 * LiveAdControllers and does nothing without one. The banner's events are only logged; none of
 * them changes shown_.
 */
#include "ads/BannerAds.h"

#include "ads/AdControllers.h"
#include "ads/AdServices.h"
#include "ads/AdsLog.h"
#include "ads/GameAds.h"
#include "progress/Common.h"

namespace slotwise {

void BannerAds::OnCreate() {
    Inst.Claim(*this, true);
}

void BannerAds::OnStart() {
    MobileAds* sdk = AdServices::Mobile();
    // A duplicate that lost the claim in OnCreate stops here, so it does not start the network
    // again.
    if (Inst.Get() != this || sdk == nullptr) {
        return;
    }
    // The only start of the mobile ads network in the game.
    const engine::ComponentRef<BannerAds> self = Owner().RefTo(*this);
    // The callback carries a ComponentRef and not a plain this, because the controller may be gone
    // when start-up completes.
    sdk->Initialise([sdk, self](const MobileAdsStatus&) { OnAdsInitialized(*sdk, self); });
}

void BannerAds::OnAdsInitialized(MobileAds& sdk, engine::ComponentRef<BannerAds> banner) {
    // The handle is only read on the main thread.
    sdk.RunOnMainThread([banner] {
        if (BannerAds* self = banner.Get()) {
            self->CreateHiddenBanner();
        }
    });
}

void BannerAds::CreateHiddenBanner() {
    // The order matters: HideBanner does nothing while there is no banner, and RequestBanner sets
    // shown_ to true, which hiding then turns to false.
    RequestBanner();
    HideBanner();
}

void BannerAds::RequestBanner() {
    MobileAds* sdk = AdServices::Mobile();
    if (sdk == nullptr) {
        return;
    }
    if (bannerView != nullptr) {
        bannerView->Destroy();
    }
    bannerView =
        sdk->MakeBanner(AdServices::Ids().banner, BannerSize::ScreenWide, BannerPosition::Bottom);
    shown_ = true;
    // The handlers die with the banner, and the banner with this controller.
    bannerView->onLoaded.Add([this] { HandleOnAdLoaded(); });
    bannerView->onFailedToLoad.Add(
        [this](const std::string& message) { HandleOnAdFailedToLoad(message); });
    bannerView->onOpening.Add([this] { HandleOnAdOpened(); });
    bannerView->onClosed.Add([this] { HandleOnAdClosed(); });
    bannerView->onLeavingApplication.Add([this] { HandleOnAdLeavingApplication(); });
    // Loading comes last, so the handlers are in place for any event it raises.
    bannerView->Load(LoadRequest{});
}

void BannerAds::ShowBanner() {
    if (bannerView != nullptr) {
        bannerView->Show();
        shown_ = true;
    }
}

void BannerAds::HideBanner() {
    if (bannerView != nullptr) {
        bannerView->Hide();
        shown_ = false;
    }
}

void BannerAds::HandleOnAdLoaded() {
    AdsLog::Info("HandleAdLoaded event received");
}

void BannerAds::HandleOnAdFailedToLoad(const std::string& message) {
    AdsLog::Info("HandleFailedToReceiveAd event received with message: " + message);
}

void BannerAds::HandleOnAdOpened() {
    AdsLog::Info("HandleAdOpened event received");
}

void BannerAds::HandleOnAdClosed() {
    AdsLog::Info("HandleAdClosed event received");
}

void BannerAds::HandleOnAdLeavingApplication() {
    AdsLog::Info("HandleAdLeavingApplication event received");
}

void GameAds::ShowBanner() {
    if (BannerAds* banner = LiveAdControllers().banner) {
        banner->ShowBanner();
    }
}

void GameAds::HideBanner() {
    if (BannerAds* banner = LiveAdControllers().banner) {
        banner->HideBanner();
    }
}

}  // namespace slotwise
