#pragma once

#include <string>
#include <string_view>

namespace slotwise {

// What a rewarded video gives back to the game above the ads: the game screen's coins and input,
// and the message that no network has a video. The screens' folder implements it; without one
// registered, a video's end changes nothing on screen.
class RewardHost {
  public:
    virtual ~RewardHost() = default;
    // A paid video: the screen's share (its coins, input back, the banner where allowed). The
    // reward is counted and stored before this is called.
    virtual void RewardPaid() = 0;
    // A requested video that paid nothing: the more-coins dialog hidden and input given back.
    virtual void ResumeWithoutReward() = 0;
    // No network has a video: the message dialog with the text.
    virtual void ShowNoVideo(const std::string& message) = 0;
};

// The parts of the reward flow beyond Common's four operations (CheckRewards, CallReward,
// RewardSuccess, RewardFail, GameAds' in RewardFlow.cpp).
class RewardFlow {
  public:
    // Where the flow gives back to the game; set by the program, main thread only.
    static void UseHost(RewardHost* host) { host_ = host; }
    static RewardHost* Host() { return host_; }

    // What the player reads when the more-coins dialog finds no network with a video.
    static constexpr std::string_view NO_VIDEO_TEXT = "NO VIDEO AVAILABLE. PLEASE TRY AGAIN LATER.";

    // A requested video ended without paying (it could not be shown, failed, was skipped or was
    // closed early): the game screen gets its input back and the banner where allowed, as after
    // a paid video, minus the coins. Nothing is credited or stored.
    static void ResumeWithoutReward();

  private:
    static inline RewardHost* host_ = nullptr;
};

}  // namespace slotwise
