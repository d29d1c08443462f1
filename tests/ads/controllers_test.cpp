// Each ad controller against fake networks: what it asks of the network, in which order, and
// what it writes to the log.
#include <gtest/gtest.h>

#include <array>

#include "tests/ads/AdsTestSupport.h"

namespace slotwise::test {
namespace {

// Tests call Start before anything else: Slot goes through InterAdsDouble::Inst, which is there
// only once a game screen has brought the controllers in.
class ControllersTest : public AdsTest {
  protected:
    // The fakes go in after the engine opens and before the level loads, so the controllers find
    // them when they start. The first network's start-up stays pending, because the fake only
    // stores the callback; a test that wants a banner has to run it itself.
    void Start(AdUnitIds ids = TestIds()) {
        OpenEngine(160.0f);
        UseFakes(std::move(ids));
        LoadGame(0, 0);
    }
    // Looks the object up afresh on each call, because a new request puts another object into the
    // slot. Keep the serial across such a request, not the reference.
    FakeInterstitial& Slot(size_t i) {
        // The controller's own object of slot i, among all the fake made.
        auto* ad = dynamic_cast<FakeInterstitial*>(InterAdsDouble::Inst->interstitials[i].get());
        EXPECT_NE(ad, nullptr);
        return *ad;
    }
};

// ---- Second network
// ------------------------------------------------------------------------------

struct StartUpCase {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    std::string gameId;
    bool supported;
    bool initialisedAlready;
    std::string line;  // the one line start-up writes
    bool listens;      // added as listener and initialised
};

// Each case is one outcome of the second network's start-up, played through a real load of the
// game scene.
class RewardAdsStartUpTest : public ControllersTest,
                             public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(RewardAdsStartUpTest, ChecksInOrderAndLogsAtItsLevel) {
    const StartUpCase& c = GetParam();
    // Both flags must be set before the scene loads, since the controller reads them while it
    // starts.
    video.supported = c.supported;
    video.initialisedAlready = c.initialisedAlready;
    AdUnitIds ids = TestIds();
    ids.secondNetworkGameId = c.gameId;
    OpenEngine();
    UseFakes(ids);
    engine->LoadScene("GameScene");
    engine->RunFrames(1);  // the controllers have started; the game screen's set-up too
    const std::vector<std::string> lines = AdsLog::Lines();
    // Stops the test on an empty log, as front() needs at least one line.
    ASSERT_FALSE(lines.empty());
    // Only the first line is compared: the game screen's set-up runs in the same frame and may
    // write lines of its own after it.
    EXPECT_EQ(lines.front(), c.line);
    EXPECT_EQ(video.listeners.size(), c.listens ? 1u : 0u);
    EXPECT_EQ(RewardAds::Inst->Listening(), c.listens);
    // The identifier is taken over in every case, even when start-up then refuses to go on.
    EXPECT_EQ(RewardAds::Inst->activeGameId, c.gameId);
    if (c.listens) {
        // The first call is the controller's own. The game screen's set-up can start the network
        // again, so the number of calls is not checked here.
        EXPECT_EQ(video.initGameIds.front(), c.gameId);
        EXPECT_EQ(video.initTestModes.front(), false);
    }
}

// Each refused case leaves exactly one condition unmet. EmptyGameId, for example, has a supported
// network that is not yet initialised, so only the identifier can stop it.
INSTANTIATE_TEST_SUITE_P(
    Checks, RewardAdsStartUpTest,
    ::testing::Values(
        StartUpCase{"EmptyGameId", "", true, false,
                    "ERROR: RewardAds: rewarded ads failed to initialise: the game id is null or "
                    "empty",
                    false},
        StartUpCase{"Unsupported", "game-7", false, false,
                    "WARN: RewardAds: rewarded ads cannot be initialised: the platform is not "
                    "supported",
                    false},
        StartUpCase{"AlreadyInitialised", "game-7", true, true,
                    "INFO: RewardAds: rewarded ads are already initialised", false},
        StartUpCase{"Starts", "game-7", true, false,
                    "INFO: RewardAds: initialising rewarded ads with game id game-7, test mode "
                    "disabled",
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// Start-up must refuse the empty identifier. Had it gone through as well, the fake would hold two
// entries instead of one.
TEST_F(ControllersTest, EmptyGameIdNeverInitialisesAtStartUp) {
    AdUnitIds ids = TestIds();
    ids.secondNetworkGameId = "";
    OpenEngine();
    UseFakes(ids);
    engine->LoadScene("GameScene");
    engine->RunFrames(1);
    // Only the game screen's re-supply starts the network, with the same empty identifier.
    EXPECT_EQ(video.initGameIds, (std::vector<std::string>{""}));
}

// Availability is not cached: the answer changes between two calls although no event was raised,
// and the fake counts one question for each call.
TEST_F(ControllersTest, RewardAdsAsksTheNetworkEveryTimeAndLogsReadiness) {
    Start();
    RewardAds& ads = *RewardAds::Inst.Get();
    // Loading the screen may already have asked, so the test compares with this count and not with
    // zero.
    const int before = video.readyQuestions;
    EXPECT_FALSE(ads.IsRewardAvailable());
    video.ready = true;
    EXPECT_TRUE(ads.IsRewardAvailable());
    EXPECT_EQ(video.readyQuestions, before + 2);
    AdsLog::ClearLines();
    // Four callbacks leave two lines. The placement decides between ready and not ready, so
    // "banner" logs the second although the video is ready; errors and starts log nothing.
    ads.OnVideoReady("rewardedVideo");
    ads.OnVideoReady("banner");
    ads.OnVideoError("ignored");
    ads.OnVideoStart("rewardedVideo");
    EXPECT_EQ(AdsLog::Lines(),
              (std::vector<std::string>{"INFO: RewardAds: the network's rewarded video is ready",
                                        "INFO: RewardAds: the network's rewarded video is not "
                                        "ready"}));
}

TEST_F(ControllersTest, WatchRewardWhileNotReadyStartsTheNetworkAgain) {
    Start();
    // The network was already started while the screen loaded, so only the increase by one is
    // meaningful.
    const size_t inits = video.initGameIds.size();
    AdsLog::ClearLines();
    RewardAds::Inst->WatchReward();
    EXPECT_TRUE(video.shows.empty());
    EXPECT_EQ(AdsLog::Lines(),
              (std::vector<std::string>{"INFO: RewardAds: the network's ads are not ready"}));
    // A watch that finds no video still has an effect: it initialises the network once more, so
    // that a later watch can succeed.
    EXPECT_EQ(video.initGameIds.size(), inits + 1);
    video.ready = true;
    RewardAds::Inst->WatchReward();
    // One entry in all: the first watch showed nothing and the second showed the rewarded
    // placement.
    EXPECT_EQ(video.shows, (std::vector<std::string>{"rewardedVideo"}));
}

// ---- First network
// -------------------------------------------------------------------------------

TEST_F(ControllersTest, VideoRewardAdsLogsEveryEvent) {
    Start();
    // The most recent video is the controller's current one. The reference stays good through this
    // test because no event here makes the controller replace it.
    FakeRewardedVideo& ad = *mobile.videos.back();
    EXPECT_EQ(VideoRewardAds::Inst->State(), VideoRewardAds::AdState::Loading);
    AdsLog::ClearLines();
    ad.onFailedToLoad.Raise("no fill");
    EXPECT_EQ(VideoRewardAds::Inst->State(), VideoRewardAds::AdState::Failed);
    // The fake keeps its flag and its events apart, so the test does both parts of a load. A load
    // that arrives after a failure makes the video available again.
    ad.loaded = true;
    ad.onLoaded.Raise();
    EXPECT_TRUE(VideoRewardAds::Inst->IsRewardAdAvailable());
    VideoRewardAds::Inst->WatchRewardAd();
    EXPECT_EQ(ad.shows, 1);
    ad.onOpening.Raise();
    ad.onClosed.Raise();
    EXPECT_EQ(AdsLog::Lines(),
              (std::vector<std::string>{
                  "INFO: HandleRewardedAdFailedToLoad event received with message: no fill",
                  "INFO: HandleRewardedAdLoaded event received",
                  "INFO: HandleRewardedAdOpening event received",
                  "INFO: HandleRewardedAdClosed event received"}));
    // Nothing loads again by itself.
    EXPECT_EQ(mobile.videos.back(), &ad);
}

// The fake's video starts with loaded false, so the controller has to check before it calls Show.
TEST_F(ControllersTest, WatchRewardAdWithoutALoadedVideoDoesNothing) {
    Start();
    VideoRewardAds::Inst->WatchRewardAd();
    EXPECT_EQ(mobile.videos.back()->shows, 0);
}

// ---- Interstitials
// -------------------------------------------------------------------------------

TEST_F(ControllersTest, CreateAdsRequestsEachUnitWithItsIdentifier) {
    Start();
    // The controller did nothing at its start; the game screen's set-up requested both units.
    ASSERT_EQ(mobile.interstitials.size(), 2u);
    // One load per unit shows that the set-up asked once and did not repeat the request.
    EXPECT_EQ(Slot(0).record.loads, 1);
    EXPECT_EQ(Slot(1).record.loads, 1);
    // The list also holds the rewarded video's identifier, and its order is of no interest here,
    // so the test searches instead of comparing positions.
    EXPECT_NE(std::find(mobile.units.begin(), mobile.units.end(), "inter-unit-0"),
              mobile.units.end());
    EXPECT_NE(std::find(mobile.units.begin(), mobile.units.end(), "inter-unit-1"),
              mobile.units.end());
    EXPECT_EQ(InterAdsDouble::StateName(InterAdsDouble::Inst->State(1)), "loading");
}

// The state of both units before a level's end, and what ShowAds must make of it.
struct ShowCase {
    const char* name;
    bool loaded0;
    bool failed0;
    bool loaded1;
    int shown;                      // the unit shown, -1 for none
    std::vector<bool> rerequested;  // by ShowAds itself
};

class ShowAdsTest : public ControllersTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowAdsTest, ShowsTheFirstLoadedUnit) {
    const ShowCase& c = GetParam();
    Start();
    InterAdsDouble& ads = *InterAdsDouble::Inst.Get();
    // ShowAds may replace the objects, so the serials are noted first. They lead back to the old
    // records and also reveal a replacement.
    const std::array<int, 2> before = {Slot(0).serial, Slot(1).serial};
    // The failure is raised before the flags are set, so that unit 0 enters ShowAds as failed and
    // not merely as still loading.
    if (c.failed0) {
        Slot(0).onFailedToLoad.Raise("no fill");
    }
    Slot(0).loaded = c.loaded0;
    Slot(1).loaded = c.loaded1;
    Common::ShowAds();
    for (size_t i = 0; i < 2; ++i) {
        // Read from the fake's record, because the object may be gone by now. The records sit in a
        // deque, where appending another leaves references to the earlier ones valid.
        const InterstitialRecord& old = mobile.interstitials[static_cast<size_t>(before[i])];
        EXPECT_EQ(old.shows, c.shown == static_cast<int>(i) ? 1 : 0) << "unit " << i;
        // A different serial in the slot means that ShowAds made a new object for this unit.
        EXPECT_EQ(Slot(i).serial != before[i], c.rerequested[i]) << "unit " << i;
    }
    // With -1 there is no shown unit, and the value must not be used as an index.
    if (c.shown >= 0) {
        // Shown, then destroyed at once: the slot keeps it, and it no longer counts.
        EXPECT_TRUE(Slot(static_cast<size_t>(c.shown)).record.destroyed);
        EXPECT_FALSE(ads.IsThisInterAvailable(c.shown));
        EXPECT_EQ(ads.State(c.shown), InterAdsDouble::SlotState::Spent);
    }
}

// A show stops at the first loaded unit and requests nothing, not even for the failed unit 0 of
// OnlyUnit1. Only when no unit could be shown are both requested again.
INSTANTIATE_TEST_SUITE_P(
    LevelEnds, ShowAdsTest,
    ::testing::Values(ShowCase{"BothLoaded", true, false, true, 0, {false, false}},
                      ShowCase{"OnlyUnit1", false, true, true, 1, {false, false}},
                      ShowCase{"NoneLoaded", false, false, false, -1, {true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllersTest, TheNextSetUpRequestsOnlyTheShownUnit) {
    Start();
    Slot(0).loaded = true;
    Slot(1).loaded = true;
    const int unit1 = Slot(1).serial;
    Common::ShowAds();
    // ShowAds leaves the destroyed object in its slot, so this is still the serial of the
    // interstitial that was shown.
    const int spent = Slot(0).serial;
    Common::CreateAds();
    EXPECT_NE(Slot(0).serial, spent);
    EXPECT_EQ(Slot(0).record.loads, 1);
    // Unit 1 was loaded but not shown, so the set-up keeps it and its load is not wasted.
    EXPECT_EQ(Slot(1).serial, unit1);
    EXPECT_EQ(Slot(1).record.shows, 0);
}

// A set-up keeps a loaded unit but not one that is still loading: that one gets a new object and
// begins again.
TEST_F(ControllersTest, ASetUpAbandonsALoadUnderWay) {
    Start();
    const int loading = Slot(1).serial;
    Common::CreateAds();
    EXPECT_NE(Slot(1).serial, loading);
    EXPECT_EQ(InterAdsDouble::Inst->State(1), InterAdsDouble::SlotState::Loading);
}

TEST_F(ControllersTest, EveryEventRaisesItsListOnceWithoutTheSlot) {
    Start();
    InterAdsDouble& ads = *InterAdsDouble::Inst.Get();
    std::vector<std::string> raised;
    // The handlers take no argument, so a listener cannot tell which unit raised the event.
    ads.OnAdLoadedEvent.Add([&] { raised.push_back("loaded"); });
    ads.OnAdFailedToLoadEvent.Add([&] { raised.push_back("failed"); });
    ads.OnAdOpeningEvent.Add([&] { raised.push_back("opening"); });
    ads.OnAdClosedEvent.Add([&] { raised.push_back("closed"); });
    ads.OnAdLeavingApplicationEvent.Add([&] { raised.push_back("leaving"); });
    // Both units feed the same lists. Six raises must give six entries in the order raised, so a
    // second call for one event would show up as an extra word.
    Slot(1).onLoaded.Raise();
    Slot(0).onLoaded.Raise();
    Slot(0).onFailedToLoad.Raise("x");
    Slot(1).onOpening.Raise();
    Slot(1).onClosed.Raise();
    Slot(0).onLeavingApplication.Raise();
    EXPECT_EQ(raised, (std::vector<std::string>{"loaded", "loaded", "failed", "opening", "closed",
                                                "leaving"}));
}

// Asking for one unit directly does not fall back to the other unit, nor does it raise an error.
TEST_F(ControllersTest, ShowingAUnitThatIsNotLoadedOnlyLogs) {
    Start();
    AdsLog::ClearLines();
    InterAdsDouble::Inst->ShowInterstitialAd(1);
    EXPECT_EQ(Slot(1).record.shows, 0);
    EXPECT_EQ(AdsLog::Lines(),
              (std::vector<std::string>{"INFO: Interstitial ad is not ready yet"}));
}

// ---- Banner
// --------------------------------------------------------------------------------------

TEST_F(ControllersTest, BannerComesAfterStartUpOnTheMainThreadHidden) {
    Start();
    // Before the network's start-up has completed, show and hide do nothing and are not kept.
    Common::ShowBanner();
    // The last request before start-up is a show. If it were kept, the banner made below would
    // come up visible.
    Common::HideBanner();
    Common::ShowBanner();
    EXPECT_FALSE(BannerAds::Inst->Exists());
    ASSERT_TRUE(mobile.initialised);
    // The start-up callback only hands the banner's creation to the main thread.
    mobile.initialised(MobileAdsStatus{true});
    EXPECT_TRUE(mobile.banners.empty());
    ASSERT_EQ(mobile.onMain.size(), 1u);
    // Run by hand instead of through CompleteStartUp, so that the state between the callback and
    // the main-thread action can be checked.
    mobile.onMain.front()();
    ASSERT_EQ(mobile.banners.size(), 1u);
    EXPECT_EQ(mobile.units.back(), "banner-unit");
    EXPECT_EQ(mobile.banners[0]->loads, 1);
    // The fake banner begins visible, so false here means that the controller hid it after making
    // it.
    EXPECT_FALSE(mobile.banners[0]->visible);
    EXPECT_FALSE(BannerAds::Inst->Shown());
    Common::ShowBanner();
    EXPECT_TRUE(mobile.banners[0]->visible);
    Common::HideBanner();
    EXPECT_FALSE(mobile.banners[0]->visible);
    AdsLog::ClearLines();
    FakeBanner& banner = *mobile.banners[0];
    banner.onLoaded.Raise();
    banner.onFailedToLoad.Raise("no fill");
    banner.onOpening.Raise();
    banner.onClosed.Raise();
    banner.onLeavingApplication.Raise();
    EXPECT_EQ(AdsLog::Lines(),
              (std::vector<std::string>{
                  "INFO: HandleAdLoaded event received",
                  "INFO: HandleFailedToReceiveAd event received with message: no fill",
                  "INFO: HandleAdOpened event received", "INFO: HandleAdClosed event received",
                  "INFO: HandleAdLeavingApplication event received"}));
}

// ---- Single instance
// -----------------------------------------------------------------------------

TEST_F(ControllersTest, EveryScreenLoadKeepsOneOfEachController) {
    Start();
    // The addresses are compared after two more screen loads. A controller replaced by a newer
    // copy would still be present, but at another address.
    const BannerAds* banner = BannerAds::Inst.Get();
    const InterAdsDouble* inter = InterAdsDouble::Inst.Get();
    const VideoRewardAds* first = VideoRewardAds::Inst.Get();
    const RewardAds* second = RewardAds::Inst.Get();
    LoadGame(0, 1);
    LoadGame(0, 0);
    EXPECT_EQ(BannerAds::Inst.Get(), banner);
    EXPECT_EQ(InterAdsDouble::Inst.Get(), inter);
    EXPECT_EQ(VideoRewardAds::Inst.Get(), first);
    EXPECT_EQ(RewardAds::Inst.Get(), second);
    int controllers = 0;
    // Inst alone cannot show leftover copies, so the test walks through every object. The expected
    // 2 is one BannerAds and one RewardAds.
    for (engine::Object* object : engine->AllObjects()) {
        controllers += object->Get<BannerAds>() != nullptr ? 1 : 0;
        controllers += object->Get<RewardAds>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(controllers, 2);
    // The copies started nothing: one start-up of each network.
    EXPECT_EQ(video.listeners.size(), 1u);
}

}  // namespace
}  // namespace slotwise::test
