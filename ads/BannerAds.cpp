#include "ads/BannerAds.h"

#include "ads/AdsLog.h"
#include "progress/Common.h"

namespace slotwise {

void Common::ShowBanner() {
    if (!BannerAds::shown_) {
        AdsLog::Info("Banner: shown (placeholder strip, no ad network in this build)");
    }
    BannerAds::shown_ = true;
}

void Common::HideBanner() {
    if (BannerAds::shown_) {
        AdsLog::Info("Banner: hidden");
    }
    BannerAds::shown_ = false;
}

}  // namespace slotwise
