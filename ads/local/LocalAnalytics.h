#pragma once

#include "ads/sdk/Analytics.h"
#include "engine/Platform.h"

namespace slotwise {

// The built-in analytics service: records nothing, and reports its dependencies available at the
// start of the next frame, through the main-thread queue as a real adapter would.
class LocalAnalytics final : public AnalyticsService {
  public:
    explicit LocalAnalytics(engine::MainThreadQueue& mainThread) : mainThread_(mainThread) {}

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    bool CollectionEnabled() const override { return enabled_; }

  private:
    engine::MainThreadQueue& mainThread_;
    bool enabled_ = false;
};

}  // namespace slotwise
