#pragma once

#include <nlohmann/json.hpp>

namespace slotwise {

namespace engine {
class Engine;
}

// Makes the objects of the four long-lived ad controllers (banner, interstitials and the two
// rewarded-video controllers). A screen that makes them again gets copies that destroy
// themselves, so any screen shown before the first game screen may call it.
void AddAdControllers(engine::Engine& engine);

// The ads section of the state dump: the banner, each interstitial slot, the rewarded
// controllers' readiness, the stored reward counter and the ad log lines of the run.
nlohmann::json AdsDump();

}  // namespace slotwise
