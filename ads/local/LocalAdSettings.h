#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace slotwise {

// How the built-in test network behaves. Testers change it from the command line.
struct LocalAdSettings {
    enum class Failure { None, Show, Load };

    // False (--ads none): no network answers; nothing starts, loads or becomes ready.
    bool answers = true;
    // --ad-fill F: the chance that a load gets an ad, 0 to 1.
    double fillRate = 1.0;
    // --ad-fail show|load: every show, or every load, fails.
    Failure failure = Failure::None;
    // Game seconds: the network's start-up, one load, the interstitial's countdown before it
    // can be closed, a rewarded video's length.
    double startSeconds = 0.2;
    double loadSeconds = 1.0;
    double interstitialSeconds = 3.0;
    double videoSeconds = 5.0;
    // The second network's placement that has videos.
    std::string videoPlacement = "rewardedVideo";
    // The fill draws; the game passes its --seed.
    uint64_t seed = 1;
    // Callbacks reach the game in the same frame on every run (the virtual clock of a headless
    // run): each frame waits for the callback thread to pass on what it was handed.
    bool replayable = false;
};

// Takes --ads none, --ad-fill F and --ad-fail show|load out of the arguments (the rest are left
// for the engine's command line) into the settings. Returns an error message for a malformed
// switch, else an empty string.
std::string TakeLocalAdSwitches(std::vector<std::string>& args, LocalAdSettings& settings);

// One line per switch, for --help.
std::string LocalAdSwitchesHelp();

}  // namespace slotwise
