#pragma once

#include <string>

#include "ads/GameAds.h"
#include "ads/RewardFlow.h"
#include "progress/CommonServices.h"
#include "screen/SpriteObjects.h"
#include "ui/AudioPlay.h"

namespace slotwise {

namespace engine {
class Engine;
}

// Everything Common's entry points and the reward flow reach through, made and registered by the
// program while it lives (and by tests that run the game's screens): the sounds, the ads, the
// store page, the sprite objects, and the way a rewarded video gives back to the game screen.
// The one place that finds the game screen and its HUD for the ads below them.
class GameServices {
  public:
    explicit GameServices(engine::Engine& engine);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

  private:
    // The store page opens in the platform's browser.
    class EngineStorePage final : public StorePage {
      public:
        explicit EngineStorePage(engine::Engine& engine) : engine_(engine) {}
        void Open(const std::string& url) override;

      private:
        engine::Engine& engine_;
    };
    // A video's end, given to the game screen and its HUD while they exist.
    class ScreenRewards final : public RewardHost {
      public:
        void RewardPaid() override;
        void ResumeWithoutReward() override;
        void ShowNoVideo(const std::string& message) override;
    };

    AudioPlaySounds sounds_;
    GameAds ads_;
    EngineStorePage storePage_;
    SpriteObjects objects_;
    ScreenRewards rewards_;
};

}  // namespace slotwise
