#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <thread>

#include <unistd.h>

#include "engine/Engine.h"

namespace slotwise::engine {
namespace {

TEST(RandomTest, SameSeedSameSequenceAndHalfOpenRange) {
    Random a(99);
    Random b(99);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const int32_t x = a.Range(3, 8);
        EXPECT_EQ(x, b.Range(3, 8));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 8);
        seen.insert(x);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(a.Range(4, 4), 4);  // an empty range
    EXPECT_EQ(a.Range(4, 1), 4);
    const int32_t big = a.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(big, INT32_MAX);
}

TEST(RandomTest, EngineUsesTheSeedOfTheRun) {
    RunOptions options;
    options.seed = 1234;
    Engine first(options);
    Engine second(options);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(first.Rng().Range(0, 1000000), second.Rng().Range(0, 1000000));
    }
}

TEST(MainThreadQueueTest, CallbacksFromAnotherThreadRunAtTheNextFrame) {
    RunOptions options;
    options.headless = true;
    Engine engine(options);
    int ran = 0;
    std::thread worker([&engine, &ran] { engine.MainThread().Post([&ran] { ++ran; }); });
    worker.join();
    EXPECT_EQ(ran, 0);
    engine.RunFrames(1);
    EXPECT_EQ(ran, 1);
}

class ResourceTest : public testing::Test {
  protected:
    void SetUp() override {
        root =
            std::filesystem::temp_directory_path() / ("slotwise_res_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Data" / "Pack0");
        std::ofstream(root / "Data" / "Pack0" / "lst_0.txt") << "5 5\n";
        std::ofstream(root / "secret.txt") << "x";
        options.assetsDir = root / "Data";
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::filesystem::path root;
    RunOptions options;
};

TEST_F(ResourceTest, TextByPathWithOrWithoutItsExtension) {
    Engine engine(options);
    EXPECT_EQ(engine.LoadTextResource("Pack0/lst_0"), "5 5\n");
    EXPECT_EQ(engine.LoadTextResource("Pack0/lst_0.txt"), "5 5\n");
    EXPECT_FALSE(engine.LoadTextResource("Pack0/lst_1").has_value());
    EXPECT_FALSE(engine.LoadTextResource("Pack0").has_value());  // a folder
}

TEST_F(ResourceTest, PathsThatLeaveTheRootAreRefused) {
    Engine engine(options);
    EXPECT_FALSE(engine.LoadTextResource("../secret").has_value());
    EXPECT_FALSE(engine.LoadTextResource((root / "secret.txt").string()).has_value());
    EXPECT_FALSE(engine.LoadTextResource("").has_value());
}

TEST(DensityTest, FromTheCommandLineElse160) {
    RunOptions options;
    options.headless = true;
    EXPECT_FLOAT_EQ(Engine(options).ScreenDpi(), 160.0f);
    options.dpi = 320.0f;
    EXPECT_FLOAT_EQ(Engine(options).ScreenDpi(), 320.0f);
}

TEST(AudioTest, OneShotsAreCountedByClipEvenWithoutSound) {
    RunOptions options;
    options.headless = true;
    Engine engine(options);
    ASSERT_TRUE(engine.Open("test"));
    const AudioClipRef click = engine.MakeToneClip("click", 880.0f, 0.05);
    const AudioClipRef missing = engine.LoadAudioClip("Sounds/none");
    Object& player = engine.CreateObject("audio");
    AudioSource& source = player.Add<AudioSource>();
    source.PlayOneShot(click);
    source.PlayOneShot(click);  // overlaps the first
    source.PlayOneShot(missing);
    source.PlayOneShot(nullptr);
    const nlohmann::json dump = engine.StateDump();
    EXPECT_EQ(dump["audio"]["plays"]["click"], 2);
    EXPECT_EQ(dump["audio"]["plays"]["Sounds/none"], 1);
}

TEST(OpenUrlTest, HeadlessRunsRecordTheAddressOnly) {
    RunOptions options;
    options.headless = true;
    Engine engine(options);
    engine.OpenUrl("https://example.org/game");
    EXPECT_EQ(engine.StateDump()["openedUrls"],
              nlohmann::json::array({"https://example.org/game"}));
}

TEST(LogTest, LinesAlsoGoToTheLogFile) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("slotwise_log_" + std::to_string(::getpid()) + ".txt");
    {
        RunOptions options;
        options.logFile = file;
        Engine engine(options);
        engine.Log().Info("Fit in.");
        engine.Log().Error("Reward Failed.");
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Fit in."), std::string::npos);
    EXPECT_NE(text.str().find("ERROR: Reward Failed."), std::string::npos);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace slotwise::engine
