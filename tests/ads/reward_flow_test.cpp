// The reward flow against fake networks: which network serves a request, what a paid and an
// unpaid video do to the balance, the counter, the dialog, the input gate and the banner.
#include <gtest/gtest.h>

#include "ads/RewardFlow.h"
#include "tests/ads/AdsTestSupport.h"
#include "ui/Alert.h"

namespace slotwise::test {
namespace {

class RewardFlowTest : public AdsTest {
  protected:
    // A game screen with room for the banner, the banner made and hidden, both controllers
    // started.
    void StartGame() {
        OpenEngine(160.0f);
        UseFakes();
        LoadGame(0, 0);
        mobile.CompleteStartUp();
        ASSERT_TRUE(Scene().BannerAllowed());
        ASSERT_FALSE(BannerShown());
    }
    FakeRewardedVideo& FirstVideo() { return *mobile.videos.back(); }
    VideoNetworkListener& SecondNetwork() { return *RewardAds::Inst.Get(); }
};

struct ReadyCase {
    const char* name;
    bool secondReady;
    bool firstReady;
    int firstShows;
    int secondShows;
};

class CallRewardTest : public RewardFlowTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(CallRewardTest, TheReadyNetworkServes) {
    const ReadyCase& c = GetParam();
    store.SetInt(Common::KEY_TOTAL_COIN, 20);
    StartGame();
    video.ready = c.secondReady;
    FirstVideo().loaded = c.firstReady;
    AskForVideo();
    for (int request = 0; request < 3; ++request) {
        Common::CallReward();
    }
    EXPECT_EQ(FirstVideo().shows, c.firstShows);
    EXPECT_EQ(static_cast<int>(video.shows.size()), c.secondShows);
    const bool none = c.firstShows == 0 && c.secondShows == 0;
    EXPECT_EQ(LogCount("INFO: No RewardAds available."), none ? 3 : 0);
    EXPECT_EQ(MessageShown(), none);
    if (none) {
        EXPECT_EQ(MessageText(), RewardFlow::NO_VIDEO_TEXT);
    }
    // Asking is not paying: nothing is credited or stored, the gate stays as it was.
    EXPECT_EQ(Coins(), 20);
    EXPECT_FALSE(store.HasKey(Common::KEY_REWARD_COUNT));
    EXPECT_FALSE(Scene().GetTouchAllowedState());
}

INSTANTIATE_TEST_SUITE_P(Readiness, CallRewardTest,
                         ::testing::Values(ReadyCase{"OnlySecond", true, false, 0, 3},
                                           ReadyCase{"OnlyFirst", false, true, 3, 0},
                                           ReadyCase{"None", false, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardFlowTest, BothReadyShareTheRequestsByASeededDraw) {
    StartGame();
    video.ready = true;
    FirstVideo().loaded = true;
    auto run = [this](uint64_t seed) {
        engine::Random random(seed);
        AdServices::UseDraw([&random] { return random.Range(0, 2); });
        const int firstBefore = FirstVideo().shows;
        std::string choices;
        for (int request = 0; request < 400; ++request) {
            const int before = FirstVideo().shows;
            Common::CallReward();
            choices += FirstVideo().shows > before ? '1' : '0';
        }
        EXPECT_EQ(
            FirstVideo().shows - firstBefore + std::count(choices.begin(), choices.end(), '0'),
            400);
        AdServices::UseDraw(nullptr);
        return choices;
    };
    const std::string a = run(5);
    const auto firsts = std::count(a.begin(), a.end(), '1');
    EXPECT_GT(firsts, 150);
    EXPECT_LT(firsts, 250);
    // The draw is made anew each time, and the same seed gives the same choices.
    EXPECT_NE(a.find("01"), std::string::npos);
    EXPECT_EQ(run(5), a);
    EXPECT_NE(run(6), a);
}

TEST_F(RewardFlowTest, APaidVideoCreditsCountsAndGivesTheScreenBack) {
    StartGame();
    for (int reward = 1; reward <= 2; ++reward) {
        FirstVideo().loaded = true;
        AskForVideo();
        Common::HideBanner();
        Common::CallReward();
        ASSERT_EQ(FirstVideo().shows, 1);
        FirstVideo().loaded = false;  // a shown video is spent
        store.journal.clear();
        // The network reports 10; the game pays its own 400.
        FirstVideo().onUserEarnedReward.Raise(AdReward{"coins", 10.0});
        EXPECT_EQ(Coins(), 400 * reward);
        EXPECT_EQ(Rewards(), reward);
        EXPECT_FALSE(GameFace::Inst->alertCanvas2->IsShown());
        EXPECT_TRUE(Scene().GetTouchAllowedState());
        EXPECT_TRUE(BannerShown());
        // The counter is written before the coins; one atomic save holds both.
        EXPECT_EQ(store.journal,
                  (std::vector<std::string>{"set REWARD_COUNT", "set TOTAL_COIN", "save"}));
        FirstVideo().onClosed.Raise();
        EXPECT_EQ(Coins(), 400 * reward);
        Common::CheckRewards();  // the next game screen supplies a new video
    }
    EXPECT_EQ(LogCount("INFO: HandleRewardedAdRewarded event received for 10 coins"), 2);
}

TEST_F(RewardFlowTest, ABalanceOf149Becomes549) {
    store.SetInt(Common::KEY_TOTAL_COIN, 149);
    StartGame();
    video.ready = true;
    AskForVideo();
    Common::CallReward();
    ASSERT_EQ(video.shows.size(), 1u);
    const size_t inits = video.initGameIds.size();
    SecondNetwork().OnVideoFinish("rewardedVideo", VideoOutcome::Finished);
    EXPECT_EQ(Coins(), 549);
    EXPECT_EQ(Rewards(), 1);
    // A finished video is not followed by a new start of the network.
    EXPECT_EQ(video.initGameIds.size(), inits);
}

// Every way a requested video can end without paying: nothing credited or stored, the screen
// gets its input back, and the banner stays as it was (hidden, as the settings button leaves it).
struct UnpaidCase {
    const char* name;
    bool second;  // which network served
    std::function<void(FakeRewardedVideo&, VideoNetworkListener&)> end;
    bool rewardFailedLine;
    int reInits;  // second-network starts after the video
};

class UnpaidVideoTest : public RewardFlowTest, public ::testing::WithParamInterface<UnpaidCase> {};

TEST_P(UnpaidVideoTest, GivesInputBackAndPaysNothing) {
    const UnpaidCase& c = GetParam();
    store.SetInt(Common::KEY_TOTAL_COIN, 30);
    StartGame();
    video.ready = c.second;
    FirstVideo().loaded = !c.second;
    AskForVideo();
    Common::HideBanner();
    Common::CallReward();
    const size_t initsBefore = video.initGameIds.size();
    c.end(FirstVideo(), SecondNetwork());
    EXPECT_EQ(Coins(), 30);
    EXPECT_FALSE(store.HasKey(Common::KEY_REWARD_COUNT));
    EXPECT_EQ(LogCount("INFO: Reward Failed."), c.rewardFailedLine ? 1 : 0);
    EXPECT_EQ(static_cast<int>(video.initGameIds.size() - initsBefore), c.reInits);
    EXPECT_TRUE(Scene().GetTouchAllowedState());
    EXPECT_FALSE(GameFace::Inst->alertCanvas2->IsShown());
    EXPECT_FALSE(BannerShown());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, UnpaidVideoTest,
    ::testing::Values(UnpaidCase{"SecondSkipped", true,
                                 [](FakeRewardedVideo&, VideoNetworkListener& l) {
                                     l.OnVideoFinish("rewardedVideo", VideoOutcome::Skipped);
                                 },
                                 true, 1},
                      UnpaidCase{"SecondFailed", true,
                                 [](FakeRewardedVideo&, VideoNetworkListener& l) {
                                     l.OnVideoFinish("otherPlacement", VideoOutcome::Failed);
                                 },
                                 true, 1},
                      UnpaidCase{"FirstFailedToShow", false,
                                 [](FakeRewardedVideo& v, VideoNetworkListener&) {
                                     v.onFailedToShow.Raise("no connection");
                                 },
                                 true, 0},
                      UnpaidCase{"FirstClosedEarly", false,
                                 [](FakeRewardedVideo& v, VideoNetworkListener&) {
                                     v.onOpening.Raise();
                                     v.onClosed.Raise();
                                 },
                                 false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardFlowTest, AFailedShowLogsTheControllersLineFirst) {
    StartGame();
    FirstVideo().loaded = true;
    Common::CallReward();
    AdsLog::ClearLines();
    FirstVideo().onFailedToShow.Raise("no connection");
    EXPECT_EQ(AdsLog::Lines(),
              (std::vector<std::string>{
                  "INFO: HandleRewardedAdFailedToShow event received with message: no connection",
                  "INFO: Reward Failed."}));
}

TEST_F(RewardFlowTest, NoVideoMessageGivesInputBackWhenClosed) {
    StartGame();
    AskForVideo();
    Common::CallReward();
    GameFace::Inst->alertCanvas2->SetShown(false);  // the dialog hides itself after asking
    ASSERT_TRUE(MessageShown());
    Frames(1);
    ASSERT_FALSE(Scene().GetTouchAllowedState());
    GameFace::Inst->alertCanvas->FindInTree<Alert>()->btnClose->Click();
    Wait(0.2);
    EXPECT_FALSE(MessageShown());
    EXPECT_TRUE(Scene().GetTouchAllowedState());
}

TEST_F(RewardFlowTest, CheckRewardsSuppliesOnlyWhatIsNotReady) {
    StartGame();
    const size_t made = mobile.videos.size();
    const size_t inits = video.initGameIds.size();
    // Ready on both: nothing changes.
    FirstVideo().loaded = true;
    video.ready = true;
    Common::CheckRewards();
    EXPECT_EQ(mobile.videos.size(), made);
    EXPECT_EQ(video.initGameIds.size(), inits);
    // Neither ready, the first still loading: a new object replaces it, the network starts again.
    FirstVideo().loaded = false;
    video.ready = false;
    Common::CheckRewards();
    ASSERT_EQ(mobile.videos.size(), made + 1);
    EXPECT_EQ(FirstVideo().loads, 1);
    EXPECT_EQ(mobile.units.back(), "video-unit");
    EXPECT_EQ(video.initGameIds.size(), inits + 1);
    EXPECT_EQ(video.initGameIds.back(), "game-7");
    EXPECT_FALSE(VideoRewardAds::Inst->IsRewardAdAvailable());
}

}  // namespace
}  // namespace slotwise::test
