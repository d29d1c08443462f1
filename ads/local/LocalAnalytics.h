#pragma once

#include <atomic>
#include <memory>

#include "ads/local/CallbackThread.h"
#include "ads/sdk/Analytics.h"

namespace slotwise {

// The built-in analytics service: records nothing, and reports its dependencies available from
// the callback thread (another thread on the desktop), as a real service may.
class LocalAnalytics final : public AnalyticsService {
  public:
    explicit LocalAnalytics(CallbackThread& callbacks) : callbacks_(callbacks) {}
    // Reports between frames, on the main thread.
    explicit LocalAnalytics(engine::MainThreadQueue& mainThread)
        : own_(std::make_unique<BetweenFramesCallbacks>(mainThread)), callbacks_(*own_) {}

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    // Thread-safe: the check's listener switches collection on from the callback thread.
    void SetCollectionEnabled(bool enabled) override { enabled_.store(enabled); }
    bool CollectionEnabled() const override { return enabled_.load(); }

  private:
    std::unique_ptr<CallbackThread> own_;
    CallbackThread& callbacks_;
    std::atomic<bool> enabled_ = false;
};

}  // namespace slotwise
