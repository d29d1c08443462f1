#pragma once

#include <atomic>
#include <functional>
#include <string_view>

namespace slotwise {

// What the analytics service found when it checked the libraries it needs on the device.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string_view DependencyStatusName(DependencyStatus status);

// The usage analytics service. The check runs asynchronously and may report on any thread.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    // Checks, and where it can fixes, what the service needs; returns at once.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // Thread-safe.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual bool CollectionEnabled() const = 0;
};

// The service the game uses; set once by the app. Without one the check reports
// UnavailableOther. Readable from any thread (the check's listener switches collection on).
class Analytics {
  public:
    static void Use(AnalyticsService* service) { service_.store(service); }
    static AnalyticsService* Service() { return service_.load(); }

  private:
    static inline std::atomic<AnalyticsService*> service_ = nullptr;
};

}  // namespace slotwise
