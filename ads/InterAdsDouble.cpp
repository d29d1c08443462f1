/*
 * Keeps two interstitial slots and builds the game's two interstitial calls on them. CreateAds
 * requests every slot that has nothing loaded; ShowAds shows the first loaded slot, or falls back
 * to CreateAds when there is none. Each slot's handlers log the event and pass it on through the
 * controller's public events, and the load handlers also record the slot's state. Showing an ad
 * does not refill its slot: that takes another request.
 */
#include "ads/InterAdsDouble.h"

#include "ads/AdControllers.h"
#include "ads/AdServices.h"
#include "ads/AdsLog.h"
#include "ads/GameAds.h"
#include "progress/Common.h"

namespace slotwise {

void InterAdsDouble::OnCreate() {
    // Only the instance that wins the claim copies the identifiers, and it does so once, so
    // AdServices::Use has to run before the controller is created.
    if (Inst.Claim(*this, true)) {
        adUnitIds = AdServices::Ids().interstitials;
    }
}

bool InterAdsDouble::IsThisInterAvailable(int32_t i) const {
    if (!ValidSlot(i)) {
        return false;
    }
    const auto& ad = interstitials[static_cast<size_t>(i)];
    // Asks the ad object itself and not states_, which holds only the last step recorded here and
    // is what the ads dump reads.
    return ad != nullptr && ad->IsLoaded();
}

void InterAdsDouble::RequestInterstitial(int32_t i) {
    MobileAds* sdk = AdServices::Mobile();
    if (!ValidSlot(i) || sdk == nullptr) {
        return;
    }
    auto& slot = interstitials[static_cast<size_t>(i)];
    if (slot != nullptr) {
        slot->Destroy();
    }
    slot = sdk->MakeInterstitial(adUnitIds[static_cast<size_t>(i)]);
    // Set before Load, so that a result reported during that call is not overwritten with Loading.
    states_[static_cast<size_t>(i)] = SlotState::Loading;
    // Copied into each handler, because the handlers can run after this function has returned.
    const std::string unit = "Interstitial unit " + std::to_string(i);
    // The handlers die with the object, and the object with this controller.
    slot->onLoaded.Add([this, i, unit] {
        AdsLog::Info(unit + ": loaded");
        // Recorded before the event is raised, so a listener that calls State(i) already sees
        // Loaded.
        states_[static_cast<size_t>(i)] = SlotState::Loaded;
        OnAdLoadedEvent.Raise();
    });
    slot->onFailedToLoad.Add([this, i, unit](const std::string& message) {
        AdsLog::Info(unit + ": failed to load: " + message);
        states_[static_cast<size_t>(i)] = SlotState::Failed;
        OnAdFailedToLoadEvent.Raise();
    });
    slot->onOpening.Add([this, unit] {
        AdsLog::Info(unit + ": opening");
        OnAdOpeningEvent.Raise();
    });
    slot->onClosed.Add([this, unit] {
        AdsLog::Info(unit + ": closed");
        OnAdClosedEvent.Raise();
    });
    slot->onLeavingApplication.Add([this, unit] {
        AdsLog::Info(unit + ": leaving the game");
        OnAdLeavingApplicationEvent.Raise();
    });
    slot->Load(LoadRequest{});
}

void InterAdsDouble::ShowInterstitialAd(int32_t i) {
    // An index out of range, an empty slot and an unfinished load all end here, without a new
    // request.
    if (!IsThisInterAvailable(i)) {
        AdsLog::Info("Interstitial ad is not ready yet");
        return;
    }
    auto& slot = interstitials[static_cast<size_t>(i)];
    slot->Show();
    // The ad plays on; the slot keeps the destroyed object, which no longer counts as loaded.
    slot->Destroy();
    states_[static_cast<size_t>(i)] = SlotState::Spent;
}

void InterAdsDouble::DestroyInterstitialAd() {
    for (size_t i = 0; i < interstitials.size(); ++i) {
        // A slot that was never requested stays Empty; only one that holds an object becomes
        // Spent.
        if (interstitials[i] != nullptr) {
            interstitials[i]->Destroy();
            states_[i] = SlotState::Spent;
        }
    }
}

InterAdsDouble::SlotState InterAdsDouble::State(int32_t i) const {
    return ValidSlot(i) ? states_[static_cast<size_t>(i)] : SlotState::Empty;
}

std::string_view InterAdsDouble::StateName(SlotState state) {
    switch (state) {
        case SlotState::Empty:
            return "empty";
        case SlotState::Loading:
            return "loading";
        case SlotState::Loaded:
            return "loaded";
        case SlotState::Failed:
            return "failed";
        case SlotState::Spent:
            return "spent";
    }
    return "empty";
}

// Every unit without a loaded interstitial is requested again; a load still under way is
// abandoned and started afresh.
void GameAds::CreateAds() {
    InterAdsDouble* ads = LiveAdControllers().interstitials;
    if (ads == nullptr) {
        return;
    }
    for (int32_t i = 0; i < ads->GetTotalInterAds(); ++i) {
        // With slot 0 loaded and slot 1 failed, only slot 1 is requested and slot 0 keeps its ad.
        if (!ads->IsThisInterAvailable(i)) {
            ads->ReRequest(i);
        }
    }
}

// Unit 0 whenever it is loaded, else unit 1; with neither, both are requested again and nothing
// is shown this time.
void GameAds::ShowAds() {
    InterAdsDouble* ads = LiveAdControllers().interstitials;
    if (ads == nullptr) {
        return;
    }
    for (int32_t i = 0; i < ads->GetTotalInterAds(); ++i) {
        if (ads->IsThisInterAvailable(i)) {
            ads->ShowInterstitialAd(i);
            // One ad per call: with both loaded, slot 0 is shown and slot 1 stays loaded for a
            // later call.
            return;
        }
    }
    AdsLog::Info("Interstitial: none loaded, requesting both units again");
    CreateAds();
}

}  // namespace slotwise
