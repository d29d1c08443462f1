#pragma once

namespace slotwise {

// The banner at the bottom of the screen. No ad network is linked into this build yet: showing
// only records the state and says so in the log.
class BannerAds {
  public:
    // Whether the banner is shown now.
    static bool Shown() { return shown_; }

  private:
    friend class Common;
    static inline bool shown_ = false;
};

}  // namespace slotwise
