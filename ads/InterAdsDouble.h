#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "ads/sdk/AdEvent.h"
#include "ads/sdk/MobileAds.h"
#include "engine/Object.h"
#include "engine/SingleInstance.h"

namespace slotwise {

// The interstitial controller: two ad units side by side, each slot with at most one
// interstitial. Common::CreateAds requests every unit without a loaded interstitial and
// Common::ShowAds shows the first loaded one. One instance lives for the whole run.
class InterAdsDouble : public engine::Component {
  public:
    static constexpr int32_t SLOTS = 2;
    // A slot as this controller sees it.
    enum class SlotState { Empty, Loading, Loaded, Failed, Spent };

    static inline engine::SingleInstance<InterAdsDouble> Inst;

    void OnCreate() override;

    int32_t GetTotalInterAds() const { return SLOTS; }
    // Slot i holds an interstitial and the network reports it loaded.
    bool IsThisInterAvailable(int32_t i) const;
    void ReRequest(int32_t i) { RequestInterstitial(i); }
    // Shows slot i's interstitial when it is loaded and destroys it right after asking.
    void ShowInterstitialAd(int32_t i);
    // Destroys every slot's interstitial.
    void DestroyInterstitialAd();

    SlotState State(int32_t i) const;
    static std::string_view StateName(SlotState state);

    std::array<std::unique_ptr<InterstitialAd>, SLOTS> interstitials;
    std::array<std::string, SLOTS> adUnitIds;
    // Raised without arguments, whichever slot the event came from; the layout may add
    // listeners, the game adds none.
    AdEvent<> OnAdLoadedEvent;
    AdEvent<> OnAdFailedToLoadEvent;
    AdEvent<> OnAdOpeningEvent;
    AdEvent<> OnAdFailedToShowEvent;
    AdEvent<> OnUserEarnedRewardEvent;
    AdEvent<> OnAdClosedEvent;
    AdEvent<> OnAdLeavingApplicationEvent;

  private:
    void RequestInterstitial(int32_t i);
    static bool ValidSlot(int32_t i) { return i >= 0 && i < SLOTS; }
    std::array<SlotState, SLOTS> states_{SlotState::Empty, SlotState::Empty};
};

}  // namespace slotwise
