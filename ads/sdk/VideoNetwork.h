#pragma once

#include <cstdint>
#include <string>

namespace slotwise {

// How a video of the second network ended.
enum class VideoOutcome : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

// What the second network reports; called on the main thread (an adapter whose network calls
// back on another thread hands the call over first).
class VideoNetworkListener {
  public:
    virtual ~VideoNetworkListener() = default;
    virtual void OnVideoReady(const std::string& placementId) = 0;
    virtual void OnVideoError(const std::string& message) = 0;
    virtual void OnVideoStart(const std::string& placementId) = 0;
    virtual void OnVideoFinish(const std::string& placementId, VideoOutcome outcome) = 0;
};

// The second ad network, which serves rewarded videos by placement.
class VideoNetwork {
  public:
    virtual ~VideoNetwork() = default;
    // Whether the network can run on this device.
    virtual bool IsSupported() const = 0;
    virtual bool IsInitialised() const = 0;
    // The listener must stay alive until it is removed.
    virtual void AddListener(VideoNetworkListener* listener) = 0;
    virtual void RemoveListener(VideoNetworkListener* listener) = 0;
    // Starts (or starts again) the network for the game; returns at once. Readiness is reported
    // later through the listeners.
    virtual void Initialise(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    // Plays a video of the placement; the outcome comes later through the listeners.
    virtual void Show(const std::string& placementId) = 0;
};

}  // namespace slotwise
