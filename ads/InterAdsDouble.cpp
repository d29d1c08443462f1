#include "ads/AdsLog.h"
#include "progress/Common.h"

namespace slotwise {

// No ad network is linked into this build yet: interstitials are never loaded.
void Common::CreateAds() {
    AdsLog::Info("Interstitial: no ad network in this build, nothing requested");
}

void Common::ShowAds() {
    AdsLog::Info("Interstitial: none loaded, nothing shown");
}

}  // namespace slotwise
