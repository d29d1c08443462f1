#pragma once

#include <cstdint>
#include <string>

namespace slotwise {

namespace engine {
class Engine;
class Object;
class Template;
}  // namespace engine

// What Common's sound, ad, store-page and object entry points forward to. Each is implemented by
// the folder that does the work (the sound player in ui/, the ad controllers in ads/, the board
// views in screen/) and registered by the program at start-up with Common::UseServices, as the
// settings store is with Common::UseStore. Main thread only.

// The game's sounds and the phone's vibration.
class SoundService {
  public:
    virtual ~SoundService() = default;
    virtual void Click() = 0;
    virtual void CellTouch() = 0;
    virtual void TxtTouch() = 0;
    virtual void Refused() = 0;
    virtual void Hint() = 0;
    virtual void Coins() = 0;
    virtual void LevelDone() = 0;
    virtual void PackDone() = 0;
    virtual void Pulse(int milliseconds) = 0;
};

// The banner, the interstitials and the rewarded videos.
class AdService {
  public:
    virtual ~AdService() = default;
    virtual void CreateAds() = 0;
    virtual void ShowAds() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void CheckRewards() = 0;
    virtual void CallReward() = 0;
    virtual void RewardSuccess() = 0;
    virtual void RewardFail() = 0;
};

// Opens a checked web address in the platform's browser or store (the rate button).
class StorePage {
  public:
    virtual ~StorePage() = default;
    virtual void Open(const std::string& url) = 0;
};

// Makes a sprite object from a template (Common::InstGO).
class ObjectMaker {
  public:
    virtual ~ObjectMaker() = default;
    virtual engine::Object& InstGO(engine::Engine& engine, const engine::Template& recipe, float x,
                                   float y, float size, int32_t order) = 0;
};

// One of each; a missing one makes its entry points do nothing (InstGO then cannot make
// anything and stops the program with a message: the game screen needs it).
struct CommonServices {
    SoundService* sounds = nullptr;
    AdService* ads = nullptr;
    StorePage* storePage = nullptr;
    ObjectMaker* objects = nullptr;
};

}  // namespace slotwise
