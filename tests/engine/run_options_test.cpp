/*
 * Checks how arguments become a RunOptions and how the preferences folder is made. Parse adds the
 * program name and calls ParseCommandLine; the tests then look at exitNow, followed by the options
 * of an accepted line or the exit code of one that ends the program. Refused lines form a table
 * run by one parameterised test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/RunOptions.h"

namespace slotwise::engine {
namespace {

// Takes the list by value, so the inserted program name, which stands at argv[0], does not reach
// the caller's list.
CommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "slotwise");
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), "slotwise");
}

TEST(CommandLineTest, DefaultsWithoutArguments) {
    const CommandLine cli = Parse({});
    EXPECT_FALSE(cli.exitNow);
    EXPECT_EQ(cli.options.screenWidth, 540);
    EXPECT_EQ(cli.options.screenHeight, 960);
    EXPECT_FALSE(cli.options.headless);
    // Seed and density stay unset instead of taking a default, so "not given" can be told from any
    // value.
    EXPECT_FALSE(cli.options.seed.has_value());
    EXPECT_FALSE(cli.options.dpi.has_value());
}

TEST(CommandLineTest, ReadsEveryOption) {
    const CommandLine cli =
        Parse({"--screen", "720x1280", "--dpi", "320", "--prefs", "/tmp/p", "--seed", "7",
               "--headless", "--script", "s.txt", "--log", "l.txt", "--assets", "a"});
    // Stops the test here on failure, because the optionals dereferenced below might be empty.
    ASSERT_FALSE(cli.exitNow);
    EXPECT_EQ(cli.options.screenWidth, 720);
    EXPECT_EQ(cli.options.screenHeight, 1280);
    EXPECT_FLOAT_EQ(*cli.options.dpi, 320.0f);
    EXPECT_EQ(cli.options.prefsDir->string(), "/tmp/p");
    EXPECT_EQ(*cli.options.seed, 7u);
    EXPECT_TRUE(cli.options.headless);
    EXPECT_EQ(cli.options.scriptFile->string(), "s.txt");
    EXPECT_EQ(cli.options.logFile->string(), "l.txt");
    EXPECT_EQ(cli.options.assetsDir->string(), "a");
    EXPECT_TRUE(cli.options.screenGiven);
    EXPECT_EQ(cli.options.windowWidth, 0);
}

TEST(CommandLineTest, ReadsTheSimulatedWindow) {
    const CommandLine cli = Parse({"--headless", "--window", "1280x800"});
    ASSERT_FALSE(cli.exitNow);
    EXPECT_EQ(cli.options.windowWidth, 1280);
    EXPECT_EQ(cli.options.windowHeight, 800);
    // The screen size has a default, so only this flag tells a size that was asked for from 540 x
    // 960.
    EXPECT_FALSE(cli.options.screenGiven);
}

struct BadLine {
    std::vector<const char*> args;
};

class CommandLineRejects : public testing::TestWithParam<BadLine> {};

TEST_P(CommandLineRejects, WithUsageStatus) {
    const CommandLine cli = Parse(GetParam().args);
    EXPECT_TRUE(cli.exitNow);
    EXPECT_EQ(cli.exitCode, 2);
}

// "nan" and "inf" can be read as floating-point numbers, and a NaN compares false with everything,
// so a check like dpi <= 0 would let it pass. 99999x100 is well formed and fails on its size
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRejects,
    testing::Values(BadLine{{"--screen", "720"}}, BadLine{{"--screen", "0x100"}},
                    BadLine{{"--screen", "99999x100"}}, BadLine{{"--screen", "axb"}},
                    BadLine{{"--dpi", "-3"}}, BadLine{{"--dpi", "nan"}}, BadLine{{"--dpi", "inf"}},
                    BadLine{{"--dpi", "-nan"}}, BadLine{{"--seed", "x"}}, BadLine{{"--bogus"}},
                    BadLine{{"--window", "1280"}}, BadLine{{"--window", "10x800"}},
                    BadLine{{"--screen", "720x1280", "--window", "1280x800"}}));

TEST(CommandLineTest, HelpExitsWithZero) {
    const CommandLine cli = Parse({"--help"});
    EXPECT_TRUE(cli.exitNow);
    EXPECT_EQ(cli.exitCode, 0);
}

TEST(PreferencesFolderTest, CreatesTheGivenFolder) {
    RunOptions options;
    const auto dir = std::filesystem::temp_directory_path() / "slotwise_prefs_test" / "nested";
    // Removes both levels, so the call has to create the missing parent as well, whatever an
    // earlier run left behind.
    std::filesystem::remove_all(dir.parent_path());
    options.prefsDir = dir;
    // The given folder is used as it is, with neither "Org" nor "App" appended.
    EXPECT_EQ(PreferencesFolder(options, "Org", "App"), dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    std::filesystem::remove_all(dir.parent_path());
}

}  // namespace
}  // namespace slotwise::engine
