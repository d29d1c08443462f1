/*
 * Checks how progress, coins and reward counts are stored and read back through Common, and how
 * Common passes sound, ad and store-page calls to its services. Common keeps its store, log,
 * services and store address as shared static state, so tests hook up their own objects and unhook
 * them before these are destroyed. The table tests fill the store from a row's map, run its
 * function and compare the returned text, the whole stored map and the log. A journal of writes
 * and saves covers what the final map cannot show: order and batching.
 */
#include "progress/Common.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "progress/CommonServices.h"
#include "progress/SettingsStore.h"
#include "tests/progress/TestSupport.h"

namespace slotwise {
namespace {

using test::RecordingLog;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A memory store that also keeps the order of its writes and saves.
class JournalStore : public MemorySettingsStore {
  public:
    using MemorySettingsStore::MemorySettingsStore;

    // Noted before the base stores it, so a write that repeats the old value appears too.
    void SetInt(std::string_view key, int32_t value) override {
        journal.push_back(std::string(key) + "=" + std::to_string(value));
        MemorySettingsStore::SetInt(key, value);
    }
    std::vector<std::string> journal;

  protected:
    // Reached only when a save really happens; a save held back by a batch leaves no entry until
    // the batch ends.
    bool SaveNow() override {
        journal.push_back("save");
        return MemorySettingsStore::SaveNow();
    }
};

class CommonTest : public testing::Test {
  protected:
    void Use(SettingsMap values) {
        // Replaces the store in place, so its address stays the same, and the journal starts empty
        // because the starting values do not pass through this SetInt.
        store = JournalStore(std::move(values));
        Common::UseStore(&store);
        Common::UseLog(&log);
    }
    // Common would otherwise keep pointers to members that die with the fixture.
    void TearDown() override {
        Common::UseStore(nullptr);
        Common::UseLog(nullptr);
    }

    JournalStore store;
    RecordingLog log;
};

// What the screens would show from the stored progress: the game screen's label, whether a hint
// may be bought, and each pack's entry in the pack list.
std::string Wallet() {
    const int32_t coins = Common::GetInt(Common::KEY_TOTAL_COIN);
    return "coins=" + std::to_string(coins) +
           (coins >= Common::COIN_PER_HINT ? " hint" : " no-hint");
}

std::string Shown() {
    // Stored indices start at 0 and shown numbers at 1, so a finished pack with 250 stored shows
    // as Level 251.
    std::string text = "Pack " + std::to_string(Common::GetCurrPack() + 1) + ".Level " +
                       std::to_string(Common::GetCurrLevel() + 1) + " " + Wallet() + " |";
    for (int32_t p = 0; p < static_cast<int32_t>(Common::maxLevels.size()); ++p) {
        text += " ";
        // The flag goes before the count: a pack marked complete shows COMPLETED even with no
        // level stored.
        text += Common::WasThisPackCompleted(p)
                    ? std::string("COMPLETED")
                    : std::to_string(Common::GetDoneLevel(p)) + "/" +
                          std::to_string(Common::maxLevels[static_cast<size_t>(p)]);
    }
    return text;
}

// Names the level just solved, not the one that is now current. An empty result, when Common
// recorded nothing, becomes "refused".
std::string Solve() {
    auto solved = Common::CompleteCurrentLevel();
    return solved ? "solved " + std::to_string(solved->pack) + "/" + std::to_string(solved->level)
                  : "refused";
}

struct ProgressCase {
    const char* name;
    SettingsMap before;
    std::function<std::string()> act;  // returns what the player sees
    std::string seen;
    // The whole map is compared, so a key written without need fails the case as a wrong value
    // does.
    SettingsMap after;
};

// A solved level adds 1 to the pack's level and 5 coins to the balance. Solving index 248 stores
// 249 and turns 7 coins into 12; solving 249, the last one, also sets the pack's flag and stores
// 250. Flags of 7 and -1 count as set, like 1. The balance and the reward counter stop at kMax
// instead of wrapping: kMax - 2 plus 5 gives kMax.
const ProgressCase kProgressCases[] = {
    {"FreshInstall",
     {},
     Shown,
     "Pack 1.Level 1 coins=0 no-hint | 0/250 0/250 0/250 0/250 0/250 0/250 0/250",
     {}},  // reading writes nothing
    {"FirstLevelOfThirdPack",
     {{"CURRENT_PACK", 2}},
     Solve,
     "solved 2/0",
     {{"CURRENT_PACK", 2}, {"PACK_2_LEVEL", 1}, {"TOTAL_COIN", 5}}},
    {"LevelIndex248",
     {{"CURRENT_PACK", 5}, {"PACK_5_LEVEL", 248}, {"TOTAL_COIN", 7}},
     Solve,
     "solved 5/248",
     {{"CURRENT_PACK", 5}, {"PACK_5_LEVEL", 249}, {"TOTAL_COIN", 12}}},
    {"LevelIndex249CompletesThePack",
     {{"CURRENT_PACK", 5}, {"PACK_5_LEVEL", 249}},
     [] {
         // Solved in a statement of its own: within one + expression Shown could be evaluated
         // first and show the state before the completion.
         const std::string solved = Solve();
         return solved + " | " + Shown();
     },
     "solved 5/249 | Pack 6.Level 251 coins=5 no-hint | 0/250 0/250 0/250 0/250 0/250 COMPLETED "
     "0/250",
     {{"CURRENT_PACK", 5}, {"PACK_5_COMPLETED", 1}, {"PACK_5_LEVEL", 250}, {"TOTAL_COIN", 5}}},
    {"CompletedFlag0",
     {{"PACK_0_COMPLETED", 0}, {"PACK_0_LEVEL", 3}},
     [] { return Shown(); },
     "Pack 1.Level 4 coins=0 no-hint | 3/250 0/250 0/250 0/250 0/250 0/250 0/250",
     {{"PACK_0_COMPLETED", 0}, {"PACK_0_LEVEL", 3}}},
    {"CompletedFlag1",
     {{"PACK_1_COMPLETED", 1}},
     [] { return Shown(); },
     "Pack 1.Level 1 coins=0 no-hint | 0/250 COMPLETED 0/250 0/250 0/250 0/250 0/250",
     {{"PACK_1_COMPLETED", 1}}},
    {"CompletedFlagOther",
     {{"PACK_1_COMPLETED", 7}, {"PACK_2_COMPLETED", -1}},
     [] { return Shown(); },
     "Pack 1.Level 1 coins=0 no-hint | 0/250 COMPLETED COMPLETED 0/250 0/250 0/250 0/250",
     {{"PACK_1_COMPLETED", 7}, {"PACK_2_COMPLETED", -1}}},
    {"CompletedFlagMissing",
     {{"PACK_6_LEVEL", 249}},
     [] { return Shown(); },
     "Pack 1.Level 1 coins=0 no-hint | 0/250 0/250 0/250 0/250 0/250 0/250 249/250",
     {{"PACK_6_LEVEL", 249}}},
    {"TwoPacksInterleaved",
     {},
     [] {
         Common::SetCurrPack(3);
         Solve();
         Solve();
         Common::SetCurrPack(0);
         // Taken while pack 0 is current: its level is still 1, but the coins earned in pack 3 are
         // shared.
         const std::string first = Shown();
         Common::SetCurrPack(3);
         return first + " / " + Shown();
     },
     "Pack 1.Level 1 coins=10 no-hint | 0/250 0/250 0/250 2/250 0/250 0/250 0/250 / "
     "Pack 4.Level 3 coins=10 no-hint | 0/250 0/250 0/250 2/250 0/250 0/250 0/250",
     {{"CURRENT_PACK", 3}, {"PACK_3_LEVEL", 2}, {"TOTAL_COIN", 10}}},
    {"HintAtExactly150",
     {{"TOTAL_COIN", 150}},
     [] {
         // Read before the price is paid. AddCoins takes a negative amount and returns the new
         // balance, 150 - 150 = 0.
         const std::string before = Wallet();
         return before + " " + std::to_string(Common::AddCoins(-Common::COIN_PER_HINT));
     },
     "coins=150 hint 0",
     {{"TOTAL_COIN", 0}}},
    {"NoHintAt149", {{"TOTAL_COIN", 149}}, Wallet, "coins=149 no-hint", {{"TOTAL_COIN", 149}}},
    {"RewardCounter",
     {},
     [] {
         const int32_t first = Common::CountReward();
         return std::to_string(first) + " " + std::to_string(Common::CountReward());
     },
     "1 2",
     {{"REWARD_COUNT", 2}}},
    {"BalanceStopsAtTheTopOfTheRange",
     {{"TOTAL_COIN", kMax - 2}},
     Solve,
     "solved 0/0",
     {{"PACK_0_LEVEL", 1}, {"TOTAL_COIN", kMax}}},
    {"RewardCounterStopsAtTheTopOfTheRange",
     {{"REWARD_COUNT", kMax}},
     [] { return std::to_string(Common::CountReward()); },
     std::to_string(kMax),
     {{"REWARD_COUNT", kMax}}},
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would dump the bytes of
// the struct.
void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// beside the one in CommonTest.
class ProgressCaseTest : public CommonTest, public testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressCaseTest, StoresAndShows) {
    const ProgressCase& c = GetParam();
    Use(c.before);
    EXPECT_EQ(c.act(), c.seen);
    EXPECT_EQ(store.Values(), c.after);
    // Nothing is kept back in memory: every act ends in a save, and a completion, which is
    // several writes, is one save.
    if (!store.journal.empty()) {
        EXPECT_EQ(store.journal.back(), "save");
    }
    EXPECT_TRUE(log.lines.empty());
}

// The row's name becomes part of the test's name, so it has to be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Progress, ProgressCaseTest, testing::ValuesIn(kProgressCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommonTest, CompletionMarksThePackBeforeMovingOnAndCreditsLast) {
    // Index 249 is the pack's last level, so one completion makes all three writes; the coins go
    // from 20 to 25.
    Use({{"CURRENT_PACK", 1}, {"PACK_1_LEVEL", 249}, {"TOTAL_COIN", 20}});
    ASSERT_EQ(Common::CompleteCurrentLevel(), (SolvedLevel{1, 249}));
    const std::vector<std::string> expected = {"PACK_1_COMPLETED=1", "PACK_1_LEVEL=250",
                                               "TOTAL_COIN=25", "save"};
    EXPECT_EQ(store.journal, expected);
}

// The writes of one event land in one save at the end of the outermost batch; a batch in which
// nothing asked for a save saves nothing.
TEST_F(CommonTest, ABatchSavesOnceAtItsOutermostEnd) {
    Use({{"CURRENT_PACK", 0}, {"PACK_0_LEVEL", 3}});
    {
        // A batch holds back saves, not writes: calls inside it read the new values at once, which
        // is how 400 coins grow to 405.
        SettingsBatch reward(&store);
        Common::CountReward();
        {
            SettingsBatch inner(&store);
            Common::AddCoins(Common::COIN_REWARD);
            // End on a nested batch returns true though nothing is saved yet. The destructor that
            // follows must not end it a second time, or the completion below would save on its
            // own.
            EXPECT_TRUE(inner.End());
        }
        EXPECT_EQ(Common::CompleteCurrentLevel(), (SolvedLevel{0, 3}));
        EXPECT_EQ(store.SaveCount(), 0);
    }
    const std::vector<std::string> expected = {"REWARD_COUNT=1", "TOTAL_COIN=400", "PACK_0_LEVEL=4",
                                               "TOTAL_COIN=405", "save"};
    EXPECT_EQ(store.journal, expected);
    {
        SettingsBatch idle(&store);
        EXPECT_EQ(Common::GetInt(Common::KEY_TOTAL_COIN), 405);
    }
    // A batch may be made on no store; ending it leaves the store in use alone.
    SettingsBatch(nullptr).End();
    EXPECT_EQ(store.SaveCount(), 1);
    // After the batch, saves are immediate again.
    Common::SetCurrPack(2);
    EXPECT_EQ(store.SaveCount(), 2);
}

TEST_F(CommonTest, KeysAreBuiltFromThePackIndex) {
    Use({{"CURRENT_PACK", 6}});
    EXPECT_EQ(Common::GetLevelKeyStr(0), "PACK_0_LEVEL");
    // Without an argument the key is built for the current pack, here 6.
    EXPECT_EQ(Common::GetLevelKeyStr(), "PACK_6_LEVEL");
    EXPECT_EQ(Common::GetPackCompletedStr(4), "PACK_4_COMPLETED");
}

// Hand-edited files: the values read back as stored, nothing indexes with them, and a completion
// of a level that cannot exist records nothing.
struct OutOfRangeCase {
    const char* name;
    SettingsMap before;
    int32_t pack;
    int32_t level;
};

// 7 and 250 are the first pack and level past the end. Level 250 with the flag set is also what
// ordinary play leaves in a finished pack, so completing that pack again is refused in the same
// way.
const OutOfRangeCase kOutOfRange[] = {
    {"PackAboveLast", {{"CURRENT_PACK", 7}, {"PACK_7_LEVEL", 3}}, 7, 3},
    {"HugePack", {{"CURRENT_PACK", kMax}}, kMax, 0},
    {"LevelPastTheEnd", {{"PACK_0_LEVEL", 250}, {"PACK_0_COMPLETED", 1}}, 0, 250},
    {"HugeLevel", {{"CURRENT_PACK", 6}, {"PACK_6_LEVEL", kMax}}, 6, kMax},
};

void PrintTo(const OutOfRangeCase& c, std::ostream* os) {
    *os << c.name;
}

class OutOfRangeTest : public CommonTest, public testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(OutOfRangeTest, IsReadButNeverRecorded) {
    const OutOfRangeCase& c = GetParam();
    Use(c.before);
    // Read directly and not through Shown, whose + 1 would overflow on kMax.
    EXPECT_EQ(Common::GetCurrPack(), c.pack);
    EXPECT_EQ(Common::GetCurrLevel(), c.level);
    EXPECT_FALSE(Common::IsPlayableLevel(c.pack, c.level));
    EXPECT_EQ(Common::CompleteCurrentLevel(), std::nullopt);
    EXPECT_EQ(store.Values(), c.before);
    EXPECT_TRUE(store.journal.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(Progress, OutOfRangeTest, testing::ValuesIn(kOutOfRange),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored value below zero counts nothing: it reads as the default, with one warning per key,
// and the game plays on from there.
const ProgressCase kNegativeCases[] = {
    {"NegativeLevel",
     {{"CURRENT_PACK", 3}, {"PACK_3_LEVEL", -5}},
     [] {
         // Built in steps so that the reads come before the first completion, which replaces -5
         // with 0 + 1 and makes the next solved level 3/1.
         std::string seen = Shown();
         seen += " " + Solve();
         return seen + " " + Solve();
     },
     "Pack 4.Level 1 coins=0 no-hint | 0/250 0/250 0/250 0/250 0/250 0/250 0/250 solved 3/0 "
     "solved 3/1",
     {{"CURRENT_PACK", 3}, {"PACK_3_LEVEL", 2}, {"TOTAL_COIN", 10}}},
    {"NegativePack",
     {{"CURRENT_PACK", -1}},
     [] {
         // The stored -1 reads as pack 0 and stays in the store; the completion writes only that
         // pack's level and the coins.
         const std::string seen = Shown();
         return seen + " " + Solve();
     },
     "Pack 1.Level 1 coins=0 no-hint | 0/250 0/250 0/250 0/250 0/250 0/250 0/250 solved 0/0",
     {{"CURRENT_PACK", -1}, {"PACK_0_LEVEL", 1}, {"TOTAL_COIN", 5}}},
    {"NegativeBalance",
     {{"TOTAL_COIN", -400}},
     [] {
         const std::string seen = Wallet();
         // A negative balance counts as 0, not as a debt: the result is 0 + 400, not -400 + 400.
         return seen + " " + std::to_string(Common::AddCoins(Common::COIN_REWARD));
     },
     "coins=0 no-hint 400",
     {{"TOTAL_COIN", 400}}},
    {"NegativeRewardCounter",
     {{"REWARD_COUNT", -2}},
     [] { return std::to_string(Common::CountReward()); },
     "1",
     {{"REWARD_COUNT", 1}}},
};

class NegativeValueTest : public CommonTest, public testing::WithParamInterface<ProgressCase> {};

TEST_P(NegativeValueTest, ReadsAsTheDefaultWithOneWarning) {
    const ProgressCase& c = GetParam();
    Use(c.before);
    EXPECT_EQ(c.act(), c.seen);
    EXPECT_EQ(store.Values(), c.after);
    // Counted over the whole case: in NegativeLevel, Shown alone needs the bad value twice, for
    // the label and for the list.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "below zero"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Progress, NegativeValueTest, testing::ValuesIn(kNegativeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommonIndexTest, OnlyPacks0To6AndLevels0To249AreValid) {
    struct Case {
        int32_t pack;
        int32_t level;
        bool validPack;
        bool playable;
    };
    // Covers both ends of each range and the first values beyond them. A playable level needs a
    // valid pack, but (6, 250) and (3, -1) show that this is not enough.
    const Case cases[] = {
        {0, 0, true, true},
        {6, 249, true, true},
        {6, 250, true, false},
        {3, -1, true, false},
        {7, 0, false, false},
        {-1, 0, false, false},
        {std::numeric_limits<int32_t>::min(), 0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Common::IsValidPack(c.pack), c.validPack) << c.pack;
        EXPECT_EQ(Common::IsPlayableLevel(c.pack, c.level), c.playable) << c.pack << "," << c.level;
    }
}

TEST(CommonNoStoreTest, ReadsDefaultsAndWritesNothing) {
    Common::UseStore(nullptr);
    Common::SetInt(Common::KEY_TOTAL_COIN, 99);
    Common::SetCurrPack(3);
    Common::SetThisPackCompleted(2);
    // Worked out from the default 0 and returned, though nothing keeps it. The 99 set above left
    // no trace, or this would be 104.
    EXPECT_EQ(Common::AddCoins(5), 5);
    // Still reported as solved, and for pack 0, because SetCurrPack(3) was not kept either.
    EXPECT_EQ(Common::CompleteCurrentLevel(), (SolvedLevel{0, 0}));
    EXPECT_EQ(Common::GetInt(Common::KEY_TOTAL_COIN), 0);
    EXPECT_EQ(Common::GetCurrPack(), 0);
    EXPECT_EQ(Common::GetCurrLevel(), 0);
    EXPECT_FALSE(Common::WasThisPackCompleted(2));
}

TEST(CommonBuildSettingsTest, TakesOnlyAPlainWebAddressAsTheStorePage) {
    struct Case {
        const char* text;
        const char* url;
        bool warned;
    };
    const Case cases[] = {
        {"ANDROID_URL=https://example.com/app?id=1\n", "https://example.com/app?id=1", false},
        {"ANDROID_URL = http://example.com/a \n", "http://example.com/a", false},
        {"ANDROID_URL=javascript:alert(1)\n", "", true},
        {"ANDROID_URL=file:///etc/passwd\n", "", true},
        {"ANDROID_URL=https://example.com/a b\n", "", true},
        {"ANDROID_URL=https://example.com/\";rm -rf ~\n", "", true},
        {"ANDROID_URL=https://\n", "", true},
        {"ANDROID_URL=\n", "", true},
        {"BANNER_AD_UNIT=x\n", "", false},  // missing: Parse has already said so
    };
    for (const Case& c : cases) {
        // Shows that a refused or missing address clears the old one instead of leaving it in use.
        Common::androidURL = "stale";
        RecordingLog log;
        Common::LoadBuildSettings(c.text, log);
        EXPECT_EQ(Common::androidURL, c.url) << c.text;
        // Looks for this one message, since the other keys absent from the text bring warnings of
        // their own.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "ANDROID_URL is not"), c.warned) << c.text;
    }
    Common::androidURL.clear();
}

// Records what Common's sound, ad and store-page entry points ask of their services.
class RecordingServices final : public SoundService, public AdService, public StorePage {
  public:
    // The three interfaces write into one list, so a single comparison checks that each call
    // arrives once and in order.
    void Click() override { calls.push_back("click"); }
    void CellTouch() override { calls.push_back("cell"); }
    void TxtTouch() override { calls.push_back("txt"); }
    void Refused() override { calls.push_back("refused"); }
    void Hint() override { calls.push_back("hint"); }
    void Coins() override { calls.push_back("coins"); }
    void LevelDone() override { calls.push_back("level done"); }
    void PackDone() override { calls.push_back("pack done"); }
    void Pulse(int milliseconds) override {
        calls.push_back("pulse " + std::to_string(milliseconds));
    }
    void CreateAds() override { calls.push_back("create ads"); }
    void ShowAds() override { calls.push_back("show ads"); }
    void ShowBanner() override { calls.push_back("show banner"); }
    void HideBanner() override { calls.push_back("hide banner"); }
    void CheckRewards() override { calls.push_back("check rewards"); }
    void CallReward() override { calls.push_back("call reward"); }
    void RewardSuccess() override { calls.push_back("reward success"); }
    void RewardFail() override { calls.push_back("reward fail"); }
    void Open(const std::string& url) override { calls.push_back("open " + url); }
    std::vector<std::string> calls;
};

// The expected list in the test below follows this order, so a call added here needs its entry at
// the same place there. Rate comes last and leads to Open.
void CallEveryEntryPoint() {
    Common::ClickSound();
    Common::CellTouchSound();
    Common::TxtTouchSound();
    Common::RefusedSound();
    Common::HintSound();
    Common::CoinsSound();
    Common::LevelDoneSound();
    Common::PackDoneSound();
    Common::Pulse(18);
    Common::CreateAds();
    Common::ShowAds();
    Common::ShowBanner();
    Common::HideBanner();
    Common::CheckRewards();
    Common::CallReward();
    Common::RewardSuccess();
    Common::RewardFail();
    Common::Rate();
}

TEST(CommonServicesTest, EachEntryPointReachesItsRegisteredServiceAndNothingWithoutOne) {
    RecordingServices services;
    CallEveryEntryPoint();  // nothing registered: nothing happens
    Common::androidURL = "https://example.com/app";
    Common::UseServices(CommonServices{&services, &services, &services, nullptr});
    CallEveryEntryPoint();
    EXPECT_EQ(services.calls, (std::vector<std::string>{
                                  "click", "cell", "txt", "refused", "hint", "coins", "level done",
                                  "pack done", "pulse 18", "create ads", "show ads", "show banner",
                                  "hide banner", "check rewards", "call reward", "reward success",
                                  "reward fail", "open https://example.com/app"}));
    // Without a store page address the rate button opens nothing.
    services.calls.clear();
    Common::androidURL.clear();
    Common::Rate();
    EXPECT_TRUE(services.calls.empty());
    // Unhooks the local object before it goes out of scope; the calls that follow must no longer
    // reach it.
    Common::UseServices(CommonServices{});
    CallEveryEntryPoint();
    EXPECT_TRUE(services.calls.empty());
}

}  // namespace
}  // namespace slotwise
