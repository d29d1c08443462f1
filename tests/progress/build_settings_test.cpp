/*
 * Checks how KEY=value text becomes build settings and which problems are logged on the way. The
 * tests parse text directly or load a file, and compare both the values and the exact number of
 * log lines, so an extra complaint fails as well as a missing one. Bad lines cost a warning each,
 * while an unreadable or oversized input gives an error and empty settings.
 */
#include "progress/BuildSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/progress/TestSupport.h"

namespace slotwise {
namespace {

using test::RecordingLog;

// Holds each expected key once and so parses without a complaint; any warning in a test that adds
// a line to it comes from that line.
const char* const kComplete =
    "ANDROID_URL=https://example.com/a\n"
    "BANNER_AD_UNIT=b\n"
    "INTERSTITIAL_AD_UNIT_0=i0\n"
    "INTERSTITIAL_AD_UNIT_1=i1\n"
    "REWARDED_AD_UNIT=r\n"
    "SECOND_NETWORK_GAME_ID=g\n";

TEST(BuildSettingsTest, TheShippedFileHasEveryKeyAndNoProblem) {
    RecordingLog log;
    const BuildSettings settings =
        BuildSettings::LoadFile(std::string(SLOTWISE_ASSETS_DIR) + "/build_settings.txt", log);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
    for (std::string_view key :
         {BuildSettings::ANDROID_URL, BuildSettings::BANNER_AD_UNIT,
          BuildSettings::INTERSTITIAL_AD_UNIT_0, BuildSettings::INTERSTITIAL_AD_UNIT_1,
          BuildSettings::REWARDED_AD_UNIT, BuildSettings::SECOND_NETWORK_GAME_ID}) {
        EXPECT_FALSE(settings.Get(key).empty()) << key;
    }
}

TEST(BuildSettingsTest, ReadsValuesAsStrings) {
    RecordingLog log;
    const std::string text =
        std::string("# comment\r\n\r\n  BANNER_AD_UNIT =  unit/with=sign  \r\n") + kComplete;
    const BuildSettings settings = BuildSettings::Parse(text, log);
    EXPECT_EQ(settings.Get(BuildSettings::BANNER_AD_UNIT), "unit/with=sign");
    EXPECT_EQ(settings.Get(BuildSettings::REWARDED_AD_UNIT), "r");
    EXPECT_EQ(settings.Get("NOT_THERE"), "");
    // The second BANNER_AD_UNIT line is the only complaint.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("line 5: duplicate key"), std::string::npos);
}

TEST(BuildSettingsTest, SkipsMalformedLinesWithAWarning) {
    struct Case {
        const char* line;
        const char* why;
    };
    // In the last row the hex escape ends at z because z is no hex digit; a letter from a to f
    // would be read as part of it.
    const Case cases[] = {
        {"JUST_A_WORD", "no '='"},
        {"=value", "not a valid key"},
        {"lower_case=x", "not a valid key"},
        {"BAD KEY=x", "not a valid key"},
        {"BANNER_AD_UNIT=a\x01z", "control character"},
    };
    for (const Case& c : cases) {
        RecordingLog log;
        const BuildSettings settings =
            BuildSettings::Parse(std::string(c.line) + "\n" + kComplete, log);
        ASSERT_EQ(log.lines.size(), 1u) << c.line;
        EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines[0].text.find(std::string("line 1: ") + c.why), std::string::npos)
            << log.lines[0].text;
        // The malformed line is dropped whole, so the good BANNER_AD_UNIT after it is no
        // duplicate.
        EXPECT_EQ(settings.Get(BuildSettings::BANNER_AD_UNIT), "b");
    }
}

TEST(BuildSettingsTest, MissingAndUnknownKeysAreReported) {
    RecordingLog log;
    // Six warnings are due: one for the unknown key and five for the absent ones. The last line
    // has no line break and still counts.
    const BuildSettings settings =
        BuildSettings::Parse("ANDROID_URL=https://example.com/a\nANDROD_URL=x", log);
    EXPECT_TRUE(settings.Has("ANDROD_URL"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown key ANDROD_URL"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no SECOND_NETWORK_GAME_ID"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "no ANDROID_URL"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 6);
}

TEST(BuildSettingsTest, AMissingOrUnreadableFileGivesEmptySettings) {
    test::TempFolder folder;
    // The second path is the folder itself, which exists but cannot be read as a file.
    for (const std::filesystem::path& path : {folder.Path() / "absent.txt", folder.Path()}) {
        RecordingLog log;
        const BuildSettings settings = BuildSettings::LoadFile(path, log);
        EXPECT_EQ(settings.Get(BuildSettings::ANDROID_URL), "");
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << path;
    }
}

TEST(BuildSettingsTest, AnOversizedFileIsIgnored) {
    RecordingLog log;
    // The line breaks alone fill the limit, so the text is too long by the length of kComplete.
    // The good keys at its start are not used either.
    const BuildSettings settings = BuildSettings::Parse(
        std::string(kComplete) + std::string(BuildSettings::MAX_FILE_BYTES, '\n'), log);
    EXPECT_FALSE(settings.Has(BuildSettings::ANDROID_URL));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace slotwise
