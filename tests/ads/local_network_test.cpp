// The built-in test network behind the real controllers: loads, fill and failures, the
// overlays' countdown, close and skip, the banner across screens, and callbacks that come from a
// worker thread and reach the game on the main thread.
#include <gtest/gtest.h>

#include <thread>

#include "ads/RewardFlow.h"
#include "ads/local/LocalAnalytics.h"
#include "ads/local/WorkerCallbackThread.h"
#include "tests/ads/AdsTestSupport.h"

namespace slotwise::test {
namespace {

// Quick enough for tests, slow enough to see each phase.
LocalAdSettings Quick() {
    // The waits in the tests below are tuned to these values: 0.6 s outlasts a load and 2.1 s
    // outlasts a video. Change a value here and those waits have to follow.
    LocalAdSettings s;
    s.startSeconds = 0.1;
    s.loadSeconds = 0.5;
    s.interstitialSeconds = 1.0;
    s.videoSeconds = 2.0;
    return s;
}

// Runs the game on the built-in network in place of the fakes, so results come from elapsed time
// and button presses, not from events raised by the test.
class LocalNetworkTest : public AdsTest {
  protected:
    // The density and the level decide together whether a banner has room: at 320 dpi level 0
    // allows one and level 2 does not.
    void Start(LocalAdSettings settings = Quick(), float dpi = 320.0f, int level = 0) {
        OpenEngine(dpi);
        UseLocal(settings);
        LoadGame(0, level);
    }
    // Presses the overlay's button as a player would, so the button must be on screen: wait out
    // the countdown first. To try closing too early, call the network's CloseOverlay instead.
    void Close() { engine->FindShownObject("adClose")->Get<engine::Button>()->Click(); }
    void Skip() { engine->FindShownObject("adSkip")->Get<engine::Button>()->Click(); }
    bool Shown(const char* name) const { return engine->FindShownObject(name) != nullptr; }
    // Replaces the random choice between the two video networks: 0 picks the one behind RewardAds,
    // 1 the one behind VideoRewardAds.
    void AlwaysDraw(int32_t network) {
        AdServices::UseDraw([network] { return network; });
    }
};

// ---- Switches
// ------------------------------------------------------------------------------------

struct SwitchCase {
    // The fields after the error describe an accepted command line; they are not compared when an
    // error is expected.
    const char* name;
    std::vector<std::string> args;
    std::string error;  // empty: accepted
    bool answers;
    double fill;
    LocalAdSettings::Failure failure;
    std::vector<std::string> rest;
};

class LocalAdSwitchesTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(LocalAdSwitchesTest, TakesItsOwnAndLeavesTheRest) {
    const SwitchCase& c = GetParam();
    // Works on a copy, because the call removes the switches it recognises from the list, and the
    // parameter itself is constant.
    std::vector<std::string> args = c.args;
    LocalAdSettings settings;
    const std::string error = TakeLocalAdSwitches(args, settings);
    EXPECT_EQ(error, c.error);
    if (!c.error.empty()) {
        // After an error neither the settings nor the remaining arguments are checked, so callers
        // should not build on them.
        return;
    }
    EXPECT_EQ(settings.answers, c.answers);
    EXPECT_DOUBLE_EQ(settings.fillRate, c.fill);
    EXPECT_EQ(settings.failure, c.failure);
    // What is left must keep its order, since a later parser reads a switch and its value as
    // neighbours.
    EXPECT_EQ(args, c.rest);
}

using F = LocalAdSettings::Failure;
// "All" mixes both spellings, a separate value and one after an equals sign. Taking out --ads
// none, --ad-fill=0.25 and --ad-fail show leaves --seed 4, which stood between them.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalAdSwitchesTest,
    ::testing::Values(SwitchCase{"None", {"--headless"}, "", true, 1.0, F::None, {"--headless"}},
                      SwitchCase{
                          "All",
                          {"--ads", "none", "--seed", "4", "--ad-fill=0.25", "--ad-fail", "show"},
                          "",
                          false,
                          0.25,
                          F::Show,
                          {"--seed", "4"}},
                      SwitchCase{"FailLoad", {"--ad-fail=load"}, "", true, 1.0, F::Load, {}},
                      SwitchCase{"FillOutOfRange",
                                 {"--ad-fill", "1.5"},
                                 "--ad-fill: expected a number from 0 "
                                 "to 1, got '1.5'",
                                 true,
                                 1.0,
                                 F::None,
                                 {}},
                      SwitchCase{"FillNotANumber",
                                 {"--ad-fill", "half"},
                                 "--ad-fill: expected a number from "
                                 "0 to 1, got 'half'",
                                 true,
                                 1.0,
                                 F::None,
                                 {}},
                      SwitchCase{"AdsOther",
                                 {"--ads", "all"},
                                 "--ads: expected 'none', got 'all'",
                                 true,
                                 1.0,
                                 F::None,
                                 {}},
                      SwitchCase{"FailOther",
                                 {"--ad-fail", "crash"},
                                 "--ad-fail: expected 'show' or 'load', "
                                 "got 'crash'",
                                 true,
                                 1.0,
                                 F::None,
                                 {}},
                      SwitchCase{"MissingValue",
                                 {"--ad-fill"},
                                 "--ad-fill: a value is missing",
                                 true,
                                 1.0,
                                 F::None,
                                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Loads
// -----------------------------------------------------------------------------------------

TEST_F(LocalNetworkTest, LoadsCompleteAfterTheirDelay) {
    Start();
    // Nothing may be available straight after the screen has loaded, which shows that the results
    // below come from the delay.
    EXPECT_FALSE(VideoRewardAds::Inst->IsRewardAdAvailable());
    EXPECT_FALSE(RewardAds::Inst->IsRewardAvailable());
    EXPECT_FALSE(InterAdsDouble::Inst->IsThisInterAvailable(0));
    // The loads take 0.5 s, so 0.6 s leaves a small margin for the frame in which they are
    // reported.
    Wait(0.6);
    EXPECT_TRUE(VideoRewardAds::Inst->IsRewardAdAvailable());
    EXPECT_TRUE(RewardAds::Inst->IsRewardAvailable());
    EXPECT_TRUE(InterAdsDouble::Inst->IsThisInterAvailable(0));
    EXPECT_TRUE(InterAdsDouble::Inst->IsThisInterAvailable(1));
    // Exactly one line also rules out a load that is reported twice.
    EXPECT_EQ(LogCount("INFO: HandleRewardedAdLoaded event received"), 1);
    EXPECT_EQ(LogCount("INFO: RewardAds: the network's rewarded video is ready"), 1);
}

struct OutcomeCase {
    const char* name;
    // Changes one setting on top of Quick, so the timing stays the same in all cases.
    std::function<void(LocalAdSettings&)> set;
    // Empty when the controller hears nothing, neither success nor failure; the expected count is
    // then 0.
    std::string videoLine;  // what the first network's controller logs about its load
};

class LoadOutcomeTest : public LocalNetworkTest,
                        public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(LoadOutcomeTest, NothingBecomesReady) {
    LocalAdSettings settings = Quick();
    GetParam().set(settings);
    Start(settings);
    // Four times the load delay, so a video that is missing now is not simply late.
    Wait(2.0);
    EXPECT_FALSE(VideoRewardAds::Inst->IsRewardAdAvailable());
    EXPECT_FALSE(RewardAds::Inst->IsRewardAvailable());
    EXPECT_FALSE(InterAdsDouble::Inst->IsThisInterAvailable(0));
    EXPECT_FALSE(network->BannerDrawn());
    EXPECT_EQ(LogCount(GetParam().videoLine), GetParam().videoLine.empty() ? 0 : 1);
    // The more-coins dialog then finds no video and says so.
    AskForVideo();
    // Having no video must end in a message to the player, whichever of the three reasons is
    // behind it.
    Common::CallReward();
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(MessageText(), RewardFlow::NO_VIDEO_TEXT);
}

// A missing fill and a failed load both reach the controller as a failure and differ only in the
// message. With answers off no callback comes at all, so there is no line to expect.
INSTANTIATE_TEST_SUITE_P(
    Settings, LoadOutcomeTest,
    ::testing::Values(
        OutcomeCase{"NoFill", [](LocalAdSettings& s) { s.fillRate = 0.0; },
                    "INFO: HandleRewardedAdFailedToLoad event received with message: Test "
                    "network: no fill"},
        OutcomeCase{"FailLoad",
                    [](LocalAdSettings& s) { s.failure = LocalAdSettings::Failure::Load; },
                    "INFO: HandleRewardedAdFailedToLoad event received with message: Test "
                    "network: load failed (--ad-fail load)"},
        OutcomeCase{"NoAnswer", [](LocalAdSettings& s) { s.answers = false; }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalNetworkTest, FillRateIsAChancePerLoad) {
    LocalAdSettings settings = Quick();
    settings.fillRate = 0.5;
    Start(settings);
    int filled = 0;
    for (int load = 0; load < 200; ++load) {
        // Each round starts a load of its own, so the fill rate is drawn 200 times and not once
        // for the whole run.
        VideoRewardAds::Inst->CreateAndLoad();
        // Just past the 0.5 s load, to keep 200 rounds short.
        Wait(0.55);
        filled += VideoRewardAds::Inst->IsRewardAdAvailable() ? 1 : 0;
    }
    // At a rate of 0.5 about 100 of 200 loads are filled, with a standard deviation of about 7.
    // The limits lie some four deviations away, so chance alone hardly ever fails the test.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
}

// ---- Videos
// ----------------------------------------------------------------------------------------

TEST_F(LocalNetworkTest, AFinishedVideoPaysOnAFreshInstallAndAgainAfter) {
    Start();
    AlwaysDraw(1);
    for (int reward = 1; reward <= 2; ++reward) {
        // This controller does not load again by itself. Each round therefore checks the rewards
        // and waits for a load, or the second round would find no video.
        Common::CheckRewards();
        Wait(0.6);
        AskForVideo();
        Common::CallReward();
        Frames(2);
        ASSERT_TRUE(network->OverlayUp());
        EXPECT_TRUE(Shown("adSkip"));
        EXPECT_FALSE(Shown("adClose"));
        // Nothing is paid while the video runs: the balance is still 0 in the first round and 400
        // in the second.
        EXPECT_EQ(Coins(), 400 * (reward - 1));
        Wait(2.1);
        // The video's end pays at once; the close button comes with it.
        EXPECT_EQ(Coins(), 400 * reward);
        EXPECT_EQ(Rewards(), reward);
        // Input and the dialog are settled by the reward itself, while the overlay is still up and
        // waiting to be closed.
        EXPECT_TRUE(Scene().GetTouchAllowedState());
        EXPECT_FALSE(GameFace::Inst->alertCanvas2->IsShown());
        EXPECT_FALSE(Shown("adSkip"));
        Close();
        Frames(3);
        EXPECT_FALSE(network->OverlayUp());
        // Closing must not pay a second time.
        EXPECT_EQ(Coins(), 400 * reward);
    }
    // The 10 is the amount named in the network's event. The balance rises by 400 per video, so
    // the two figures must not be confused.
    EXPECT_EQ(LogCount("INFO: HandleRewardedAdRewarded event received for 10 coins"), 2);
}

TEST_F(LocalNetworkTest, ASkippedSecondNetworkVideoPaysNothingAndStartsTheNetworkAgain) {
    Start();  // level 0 leaves room for the banner at this density
    AlwaysDraw(0);
    Wait(0.6);
    // Hidden on purpose: if the failed reward showed the banner again, the check further down
    // would see it.
    Common::HideBanner();
    AskForVideo();
    Common::CallReward();
    Frames(2);
    ASSERT_TRUE(network->OverlayUp());
    // The video on screen is used up, so the network has none ready while it plays.
    EXPECT_FALSE(RewardAds::Inst->IsRewardAvailable());
    Skip();
    Frames(3);
    EXPECT_FALSE(network->OverlayUp());
    EXPECT_EQ(Coins(), 0);
    // The count is not even written as zero: a skipped video leaves the store without the key.
    EXPECT_FALSE(store.HasKey(Common::KEY_REWARD_COUNT));
    EXPECT_EQ(LogCount("INFO: Reward Failed."), 1);
    EXPECT_TRUE(Scene().GetTouchAllowedState());
    EXPECT_FALSE(BannerShown());  // a video that paid nothing leaves the banner as it was
    Scene().ShowBanner();
    EXPECT_TRUE(BannerShown());  // ... where it could have been shown
    // Started again, the network has a new video ready after its load.
    Wait(0.6);
    EXPECT_TRUE(RewardAds::Inst->IsRewardAvailable());
}

// Skipping here ends with the closed event only. Unlike the second network, this one logs no
// failed reward, yet input must still come back.
TEST_F(LocalNetworkTest, ASkippedFirstNetworkVideoPaysNothing) {
    Start();
    AlwaysDraw(1);
    Wait(0.6);
    AskForVideo();
    Common::CallReward();
    Frames(2);
    Skip();
    Frames(3);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(LogCount("INFO: HandleRewardedAdClosed event received"), 1);
    EXPECT_EQ(LogCount("INFO: Reward Failed."), 0);
    EXPECT_TRUE(Scene().GetTouchAllowedState());
}

TEST_F(LocalNetworkTest, AVideoThatCannotShowGivesInputBack) {
    LocalAdSettings settings = Quick();
    settings.failure = LocalAdSettings::Failure::Show;
    Start(settings);
    // Both networks are tried in one run, since each reports a failed show through a different
    // controller.
    for (int32_t draw : {0, 1}) {
        AlwaysDraw(draw);
        Common::CheckRewards();
        Wait(0.6);
        AskForVideo();
        Common::CallReward();
        Frames(3);
        EXPECT_FALSE(network->OverlayUp());
        // Input is locked while a video is awaited. If a failed show did not release it, the
        // player would be stuck with no overlay to close.
        EXPECT_TRUE(Scene().GetTouchAllowedState()) << "network " << draw;
    }
    // One line for each network: a failed show counts as a failed reward on both, whereas a skip
    // does so only on the second.
    EXPECT_EQ(LogCount("INFO: Reward Failed."), 2);
    EXPECT_EQ(Coins(), 0);
}

// ---- Interstitials
// ---------------------------------------------------------------------------------

TEST_F(LocalNetworkTest, AnInterstitialClosesOnlyAfterItsCountdown) {
    Start();
    Wait(0.6);
    Common::ShowAds();
    Frames(2);
    ASSERT_TRUE(network->OverlayUp());
    // An interstitial offers no way out during its countdown, while a video has its skip button
    // from the start.
    EXPECT_FALSE(Shown("adSkip"));
    EXPECT_FALSE(Shown("adClose"));
    // Goes to the network directly, because there is no button to press yet. Both calls must be
    // ignored until the countdown has ended.
    network->CloseOverlay();
    network->SkipOverlay();
    EXPECT_TRUE(network->OverlayUp());
    // The frames already run count towards the 1.0 s, so this wait reaches the end of the
    // countdown.
    Wait(1.0);
    Close();
    Frames(3);
    EXPECT_FALSE(network->OverlayUp());
    EXPECT_EQ(LogCount("INFO: Interstitial unit 0: opening"), 1);
    EXPECT_EQ(LogCount("INFO: Interstitial unit 0: closed"), 1);
    // Unit 1 was kept for later; unit 0 comes again at the next set-up.
    EXPECT_TRUE(InterAdsDouble::Inst->IsThisInterAvailable(1));
    // Loading the next level runs the set-up, which replaces the spent unit 0.
    LoadGame(0, 1);
    Wait(0.6);
    EXPECT_TRUE(InterAdsDouble::Inst->IsThisInterAvailable(0));
}

// The countdown shows the whole seconds still to wait, rounded up: 3 from the start until two
// seconds are left, and never 0 while the button is not there yet.
TEST_F(LocalNetworkTest, TheCountdownRoundsTheSecondsLeftUp) {
    LocalAdSettings settings = Quick();
    settings.interstitialSeconds = 3.0;
    Start(settings);
    Wait(0.6);
    Common::ShowAds();
    Frames(2);
    ASSERT_TRUE(network->OverlayUp());
    // Gives a readable text when the countdown is not on screen, so a failure reports "(none)"
    // instead of stopping on a null pointer.
    auto shown = [this] {
        const engine::Object* text = engine->FindShownObject("adCountdownText");
        return text != nullptr ? text->Get<engine::Label>()->Text() : std::string("(none)");
    };
    EXPECT_EQ(shown(), "3");
    // About 2.1 s are left, which rounds up to 3.
    Wait(0.9);
    EXPECT_EQ(shown(), "3");  // about 0.9 s in
    // About 1.1 s have passed and 1.9 s are left, which rounds up to 2.
    Wait(0.2);
    EXPECT_EQ(shown(), "2");  // past the first second
    // Now about 2.8 s in: the remaining 0.2 s still shows as 1, and the close button must not be
    // there yet.
    Wait(1.7);
    EXPECT_EQ(shown(), "1");  // a fraction of a second left
    EXPECT_FALSE(Shown("adClose"));
    // Passes the full 3 s, which is when the button takes over.
    Wait(0.3);
    EXPECT_TRUE(Shown("adClose"));
}

// ---- Banner
// ----------------------------------------------------------------------------------------

TEST_F(LocalNetworkTest, BannerFromTheFirstFrameToAScreenThatDoesNotAllowIt) {
    LocalAdSettings settings = Quick();
    settings.startSeconds = 0.3;  // after the first game screen's set-up
    Start(settings, 320.0f, 0);
    ASSERT_TRUE(Scene().BannerAllowed());
    // The first screen's show came before the network's start-up: lost, not kept.
    EXPECT_FALSE(BannerAds::Inst->Exists());
    // Passes the 0.3 s start-up, but not the banner's own load, which begins only after it.
    Wait(0.4);
    ASSERT_TRUE(BannerAds::Inst->Exists());
    EXPECT_FALSE(BannerShown());
    // Shown before its ad has loaded: it appears when the ad arrives.
    Scene().ShowBanner();
    // BannerShown tells what the game asked for, BannerDrawn what is really on screen. They differ
    // as long as a shown banner has no ad.
    EXPECT_TRUE(BannerShown());
    EXPECT_FALSE(network->BannerDrawn());
    Wait(0.6);
    EXPECT_TRUE(network->BannerDrawn());
    // The HUD's settings button hides it; closing the panel shows it where allowed.
    Scene().HideBanner();
    EXPECT_FALSE(network->BannerDrawn());
    Scene().ShowBanner();
    EXPECT_TRUE(network->BannerDrawn());
    // A later screen without room leaves it shown; only hiding hides it there.
    LoadGame(0, 2);
    ASSERT_FALSE(Scene().BannerAllowed());
    EXPECT_TRUE(BannerShown());
    EXPECT_TRUE(network->BannerDrawn());
    Scene().HideBanner();
    // On this level the scene ignores the request, so a banner that was hidden here stays hidden.
    Scene().ShowBanner();
    EXPECT_FALSE(BannerShown());
    EXPECT_FALSE(network->BannerDrawn());
    // An interstitial leaves it as it is.
    LoadGame(0, 1);
    // Level 1 has room again, and its set-up shows the banner without a call from the test.
    EXPECT_TRUE(BannerShown());
    Wait(0.6);
    Common::ShowAds();
    Frames(2);
    EXPECT_TRUE(BannerShown());
}

TEST_F(LocalNetworkTest, AHiddenBannerStaysHiddenWhenItsAdLoads) {
    LocalAdSettings settings = Quick();
    // With no start-up delay the banner exists within a few frames, and its ad loads while it is
    // still hidden.
    settings.startSeconds = 0.0;
    Start(settings, 320.0f, 2);  // no room: the set-up does not show it
    Frames(3);
    ASSERT_TRUE(BannerAds::Inst->Exists());
    Wait(0.6);
    // The ad has arrived by now. Its arrival alone must not bring up a banner that nobody asked to
    // show.
    EXPECT_FALSE(network->BannerDrawn());
}

TEST_F(LocalNetworkTest, TheStripSpansTheBottomEdge) {
    Start(Quick(), 320.0f, 0);
    // Outlasts the 0.1 s start-up. A show before the banner exists would be lost.
    Wait(0.2);
    Scene().ShowBanner();
    Wait(0.6);
    ASSERT_TRUE(network->BannerDrawn());
    const engine::Rect r = engine->FindObject("adBanner")->Ui()->ScreenRect();
    EXPECT_NEAR(r.x, 0.0f, 0.5f);
    // Screen coordinates count up from the bottom, so 0 places the strip on the lower edge.
    EXPECT_NEAR(r.y, 0.0f, 0.5f);
    EXPECT_NEAR(r.width, 720.0f, 0.5f);
    // 720 x 1280 at 320 dpi is 640 units of 1/160 inch high: a banner of 50 units, 100 pixels.
    EXPECT_NEAR(r.height, 100.0f, 0.5f);
}

// ---- Threads
// ---------------------------------------------------------------------------------------

TEST_F(LocalNetworkTest, CallbacksFromTheWorkerArriveOnTheMainThread) {
    OpenEngine(320.0f);
    auto worker = std::make_unique<WorkerCallbackThread>();
    // Read before the worker is moved into the network, because the local pointer is empty
    // afterwards.
    const std::thread::id workerId = worker->Id();
    LocalAdSettings settings = Quick();
    // Ties callbacks to fixed frames of the virtual clock; without it the worker's own timing
    // could decide in which frame they arrive.
    settings.replayable = true;
    UseLocal(settings, std::move(worker));
    const std::thread::id mainId = std::this_thread::get_id();
    // Neither list has a lock. That works only because the handlers run on the main thread, which
    // is what the test goes on to check.
    std::vector<std::thread::id> handlers;
    std::vector<uint64_t> loadedFrames;
    LoadGame(0, 0);
    // Added after the screen has loaded, as the controller does not exist earlier. The 0.5 s load
    // leaves time enough to miss nothing.
    InterAdsDouble::Inst->OnAdLoadedEvent.Add([&] {
        handlers.push_back(std::this_thread::get_id());
        loadedFrames.push_back(engine->FrameCount());
    });
    // The start-up callback itself comes on the worker; the game hands it over.
    std::thread::id startUpThread;
    network->Mobile().Initialise(
        [&](const MobileAdsStatus&) { startUpThread = std::this_thread::get_id(); });
    Wait(1.0);
    EXPECT_EQ(startUpThread, workerId);
    // One entry per interstitial unit. The assertion guards the indexing below.
    ASSERT_EQ(handlers.size(), 2u);
    EXPECT_EQ(handlers[0], mainId);
    EXPECT_EQ(handlers[1], mainId);
    EXPECT_TRUE(BannerAds::Inst->Exists());
    // A virtual-clock run sees each callback in a fixed frame: both units loaded together.
    EXPECT_EQ(loadedFrames[0], loadedFrames[1]);

    // A paid video reported from the worker credits on the main thread.
    AlwaysDraw(0);
    AskForVideo();
    Common::CallReward();
    Wait(2.1);
    Close();
    Frames(3);
    // A single credit of 400, although the video's end and its closing are reported one after the
    // other.
    EXPECT_EQ(Coins(), 400);
    EXPECT_TRUE(Scene().GetTouchAllowedState());
}

TEST_F(LocalNetworkTest, ReplayedRunsSeeLoadsInTheSameFrame) {
    // Plays a whole run from a new engine to its end and returns the frame of the first load,
    // counted from that engine's start.
    auto frameOfFirstLoad = [this] {
        OpenEngine(320.0f);
        LocalAdSettings settings = Quick();
        settings.replayable = true;
        UseLocal(settings, std::make_unique<WorkerCallbackThread>());
        LoadGame(0, 0);
        uint64_t frame = 0;
        InterAdsDouble::Inst->OnAdLoadedEvent.Add([&] {
            // Two units load, so the handler keeps the first frame only; 0 means that no load has
            // been seen yet.
            if (frame == 0) {
                frame = engine->FrameCount();
            }
        });
        Wait(1.0);
        // Taken down here and not at the test's end, because the next run needs a fresh set. The
        // ad services are cleared first, while the network still exists, and the engine goes last.
        AdServices::Clear();
        network.reset();
        callbacks.reset();
        engine.reset();
        return frame;
    };
    const uint64_t first = frameOfFirstLoad();
    // A run without any load would return 0 each time and make the comparison below meaningless.
    EXPECT_GT(first, 0u);
    // Six runs in all: a dependence on thread timing may well stay hidden in a single repeat.
    for (int run = 0; run < 5; ++run) {
        EXPECT_EQ(frameOfFirstLoad(), first);
    }
}

TEST(LocalAnalyticsTest, ReportsAvailableFromTheWorker) {
    // Declared before the analytics that refer to it, so it is destroyed after them.
    WorkerCallbackThread worker;
    LocalAnalytics analytics(worker);
    // Atomic because the worker writes it and the test's thread reads it.
    std::atomic<bool> available = false;
    std::thread::id reportedOn;
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus status) {
        reportedOn = std::this_thread::get_id();
        available = status == DependencyStatus::Available;
        // Collection is switched on from inside the callback, so the call has to work on the
        // worker thread too.
        analytics.SetCollectionEnabled(true);
    });
    // The checks below need the callback to have finished, so they must stay after this call.
    worker.Settle();
    EXPECT_TRUE(available);
    EXPECT_EQ(reportedOn, worker.Id());
    EXPECT_TRUE(analytics.CollectionEnabled());
}

}  // namespace
}  // namespace slotwise::test
