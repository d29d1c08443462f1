#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ads/sdk/MobileAds.h"
#include "ads/sdk/VideoNetwork.h"

namespace slotwise::test {

// Ad objects whose state the test sets and whose events the test raises, as a network would on
// the main thread.
struct FakeRewardedVideo final : RewardedVideoAd {
    void Load(const LoadRequest&) override { ++loads; }
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }
    bool loaded = false;
    int loads = 0;
    int shows = 0;
};

// What one interstitial went through; kept by the fake network after the object is gone.
struct InterstitialRecord {
    int loads = 0;
    int shows = 0;
    bool destroyed = false;
};

struct FakeInterstitial final : InterstitialAd {
    FakeInterstitial(int serial, InterstitialRecord& record) : serial(serial), record(record) {}
    void Load(const LoadRequest&) override { ++record.loads; }
    bool IsLoaded() const override { return loaded && !record.destroyed; }
    void Show() override { ++record.shows; }
    void Destroy() override { record.destroyed = true; }
    const int serial;  // the order in which the network made it, from 0
    InterstitialRecord& record;
    bool loaded = false;
};

struct FakeBanner final : BannerAd {
    void Load(const LoadRequest&) override { ++loads; }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void Destroy() override { destroyed = true; }
    bool visible = true;
    bool destroyed = false;
    int loads = 0;
};

// Keeps a pointer to every banner and video it made (the controllers own them, and keep them
// for the test's whole use), and a record of every interstitial; the most recent is last.
class FakeMobileAds final : public MobileAds {
  public:
    void Initialise(std::function<void(const MobileAdsStatus&)> done) override {
        initialised = std::move(done);
    }
    void RunOnMainThread(std::function<void()> action) override {
        onMain.push_back(std::move(action));
    }
    std::unique_ptr<BannerAd> MakeBanner(const std::string& unit, BannerSize,
                                         BannerPosition) override {
        units.push_back(unit);
        auto ad = std::make_unique<FakeBanner>();
        banners.push_back(ad.get());
        return ad;
    }
    std::unique_ptr<InterstitialAd> MakeInterstitial(const std::string& unit) override {
        units.push_back(unit);
        const int serial = static_cast<int>(interstitials.size());
        return std::make_unique<FakeInterstitial>(serial, interstitials.emplace_back());
    }
    std::unique_ptr<RewardedVideoAd> MakeRewardedVideo(const std::string& unit) override {
        units.push_back(unit);
        auto ad = std::make_unique<FakeRewardedVideo>();
        videos.push_back(ad.get());
        return ad;
    }
    // Completes the start-up and runs what it handed to the main thread.
    void CompleteStartUp() {
        if (initialised) {
            initialised(MobileAdsStatus{true});
        }
        for (auto& action : onMain) {
            action();
        }
        onMain.clear();
    }

    std::function<void(const MobileAdsStatus&)> initialised;
    std::vector<std::function<void()>> onMain;
    std::vector<std::string> units;
    std::vector<FakeBanner*> banners;
    std::deque<InterstitialRecord> interstitials;  // by serial
    std::vector<FakeRewardedVideo*> videos;
};

class FakeVideoNetwork final : public VideoNetwork {
  public:
    bool IsSupported() const override { return supported; }
    bool IsInitialised() const override { return initialisedAlready; }
    void AddListener(VideoNetworkListener* l) override { listeners.push_back(l); }
    void RemoveListener(VideoNetworkListener* l) override { std::erase(listeners, l); }
    void Initialise(const std::string& gameId, bool testMode) override {
        initGameIds.push_back(gameId);
        initTestModes.push_back(testMode);
    }
    bool IsReady(const std::string& placement) const override {
        ++readyQuestions;
        return ready && placement == "rewardedVideo";
    }
    void Show(const std::string& placement) override { shows.push_back(placement); }

    bool supported = true;
    bool initialisedAlready = false;
    bool ready = false;
    mutable int readyQuestions = 0;
    std::vector<VideoNetworkListener*> listeners;
    std::vector<std::string> initGameIds;
    std::vector<bool> initTestModes;
    std::vector<std::string> shows;
};

}  // namespace slotwise::test
