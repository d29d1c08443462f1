#pragma once

#include <string_view>

namespace slotwise {

// The parts of the reward flow beyond Common's four operations (CheckRewards, CallReward,
// RewardSuccess, RewardFail, defined in RewardFlow.cpp).
class RewardFlow {
  public:
    // What the player reads when the more-coins dialog finds no network with a video.
    static constexpr std::string_view NO_VIDEO_TEXT = "NO VIDEO AVAILABLE. PLEASE TRY AGAIN LATER.";

    // A requested video ended without paying (it could not be shown, failed, was skipped or was
    // closed early): the game screen gets its input back and the banner where allowed, as after
    // a paid video, minus the coins. Nothing is credited or stored.
    static void ResumeWithoutReward();
};

}  // namespace slotwise
