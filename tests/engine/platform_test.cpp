/*
 * Checks engine services that depend on the run's options or the machine: random numbers,
 * callbacks posted by another thread, text resources, screen density, one-shot sounds, opened
 * addresses and the log file. Apart from the test of Random alone, the tests build an Engine from
 * options filled in beforehand and read results through its calls, its JSON state dump or the file
 * it wrote. Only the audio test opens the engine. Temporary paths carry the process id, so test
 * processes running side by side do not disturb each other.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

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
    // The values 3 to 7. The seed is fixed, so 2000 draws give the same set on every run.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(a.Range(4, 4), 4);  // an empty range
    // Bounds the wrong way round count as an empty range too, and give back the first one.
    EXPECT_EQ(a.Range(4, 1), 4);
    // The span here is 2^32 - 1, too wide for int32_t, so taking the difference in signed 32-bit
    // arithmetic would overflow.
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
    // After the join the callback has certainly been posted, so the zero below shows that Post
    // only queues it.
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
        // Lies beside Data and really exists, so a refusal of "../secret" cannot be mistaken for a
        // missing file.
        std::ofstream(root / "secret.txt") << "x";
        options.assetsDir = root / "Data";
    }
    // Symbolic links are removed themselves, not followed, so the link to /dev/zero does no harm
    // here.
    void TearDown() override { std::filesystem::remove_all(root); }
    std::filesystem::path root;
    // Complete only after SetUp, which is why each test makes its Engine in its own body.
    RunOptions options;
};

TEST_F(ResourceTest, TextByPathWithOrWithoutItsExtension) {
    Engine engine(options);
    EXPECT_EQ(engine.LoadTextResource("Pack0/lst_0"), "5 5\n");
    EXPECT_EQ(engine.LoadTextResource("Pack0/lst_0.txt"), "5 5\n");
    EXPECT_FALSE(engine.LoadTextResource("Pack0/lst_1").has_value());
    EXPECT_FALSE(engine.LoadTextResource("Pack0").has_value());  // a folder
}

// A text that cannot be had says why, and a file larger than the limit is refused before it is
// read (a sparse file of 100 MB costs nothing to make and would cost seconds to read).
TEST_F(ResourceTest, ATextThatCannotBeHadSaysWhy) {
    const std::filesystem::path pack = root / "Data" / "Pack0";
    // A folder whose name has the extension, so that asking for "lst_2" finds it.
    std::filesystem::create_directories(pack / "lst_2.txt");
    // Two links that name each other. Their relative targets are resolved from the folder that
    // holds the links.
    std::filesystem::create_symlink("lst_3.txt", pack / "lst_3.txt.loop");
    std::filesystem::create_symlink("lst_3.txt.loop", pack / "lst_3.txt");
    ASSERT_EQ(::mkfifo((pack / "lst_4.txt").c_str(), 0644), 0);
    std::ofstream(pack / "lst_5.txt") << std::string(100, '\n');
    // resize_file needs an existing file, so an empty one is made first; 100 << 20 is the
    // 104857600 bytes named below.
    std::ofstream(pack / "lst_6.txt").close();
    std::filesystem::resize_file(pack / "lst_6.txt", 100u << 20);
    // A device has no useful size to compare with the limit, so its kind must be checked as well.
    std::filesystem::create_symlink("/dev/zero", pack / "lst_7.txt");
    struct Case {
        const char* path;
        size_t maxBytes;
        const char* problem;  // empty: the text is read
    };
    // "5 5\n" is 4 bytes long: a limit of 4 lets it through and a limit of 3 refuses it.
    const Case cases[] = {
        {"Pack0/lst_0", 4, ""},  // exactly at the limit
        {"Pack0/lst_0", 3, "is 4 bytes, more than the 3 bytes allowed"},
        {"Pack0/lst_1", 100, "missing resource"},
        {"Pack0", 100, "is a folder, not a file"},
        {"Pack0/lst_2", 100, "is a folder, not a file"},
        {"Pack0/lst_3", 100, "is a loop of symbolic links"},
        {"Pack0/lst_4", 100, "is a named pipe, not a file"},  // opened without waiting for a writer
        {"Pack0/lst_5", 64, "is 100 bytes, more than the 64 bytes allowed"},
        {"Pack0/lst_6", 65536, "is 104857600 bytes, more than the 65536 bytes allowed"},
        {"Pack0/lst_7", 100, "is a device, not a file"},  // endless: never read
        {"../secret", 100, "not a path below the resource folder"},
    };
    Engine engine(options);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.maxBytes));
        const TextRead read = engine.ReadTextResource(c.path, c.maxBytes);
        EXPECT_EQ(read.problem, c.problem);
        // Text and problem exclude each other: a text comes back exactly when the problem is
        // empty.
        EXPECT_EQ(read.text.has_value(), std::string_view(c.problem).empty());
    }
    EXPECT_EQ(engine.ReadTextResource("Pack0/lst_0", 4).text, "5 5\n");
}

TEST_F(ResourceTest, PathsThatLeaveTheRootAreRefused) {
    Engine engine(options);
    EXPECT_FALSE(engine.LoadTextResource("../secret").has_value());
    // Joining an absolute path to a folder with operator/ drops the folder, so this form gets out
    // without any "..".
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
    // No count below belongs to this call; a null clip must simply leave the others as they are.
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
    // Compared with the whole array, so an address recorded twice would fail too.
    EXPECT_EQ(engine.StateDump()["openedUrls"],
              nlohmann::json::array({"https://example.org/game"}));
}

TEST(LogTest, LinesAlsoGoToTheLogFile) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("slotwise_log_" + std::to_string(::getpid()) + ".txt");
    {
        // The inner block destroys the engine before the file is read, so lines still buffered by
        // then have been written.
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
