/*
 * Runs a file-backed settings store against real files in a temporary folder and compares the
 * exact bytes it writes. The usual path is to put bytes in the folder, construct a store on it,
 * check the entries and the log, change a value, save, and read the file again. Damage is handled
 * at two levels, whole files that are moved aside and single lines that are skipped but kept, each
 * driven by a table of cases. Later tests cover folders that refuse the file, a wrapper that calls
 * a hook after successful saves, and the text parser and formatter without a file.
 */
#include "progress/NotifyingSettingsStore.h"
#include "progress/SettingsStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>
#include <string>

#include "tests/progress/TestSupport.h"

namespace slotwise {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::RecordingLog;
using test::TempFolder;
using test::WriteBytes;

// GoogleTest builds a new fixture for each test, so log counts start at zero every time. The
// stores are locals of the test bodies and are gone before the folder and the log they were given.
class SettingsStoreTest : public testing::Test {
  protected:
    fs::path File() const { return folder.Path() / FileSettingsStore::FILE_NAME; }
    fs::path BadFile() const { return folder.Path() / FileSettingsStore::BAD_FILE_NAME; }

    TempFolder folder;
    RecordingLog log;
};

TEST_F(SettingsStoreTest, SavedValuesComeBackInANewStore) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    {
        FileSettingsStore store(folder.Path(), log);
        EXPECT_FALSE(store.HasKey("TOTAL_COIN"));
        store.SetInt("TOTAL_COIN", 405);
        store.SetInt("PACK_0_LEVEL", kMax);
        store.SetInt("PACK_1_LEVEL", kMin);
        store.SetInt("PACK_2_COMPLETED", 0);
        store.SetInt("TOTAL_COIN", -1);
        ASSERT_TRUE(store.Save());
    }
    // Lines come out ordered by key, not by the order of the SetInt calls: TOTAL_COIN was set
    // first and is written last, once, with its later value.
    EXPECT_EQ(ReadBytes(File()),
              "PACK_0_LEVEL=2147483647\nPACK_1_LEVEL=-2147483648\nPACK_2_COMPLETED=0\n"
              "TOTAL_COIN=-1\n");
    FileSettingsStore again(folder.Path(), log);
    EXPECT_TRUE(again.HasKey("PACK_2_COMPLETED"));
    EXPECT_EQ(again.GetInt("PACK_1_LEVEL"), kMin);
    const std::vector<std::pair<std::string, int32_t>> expected = {{"PACK_0_LEVEL", kMax},
                                                                   {"PACK_1_LEVEL", kMin},
                                                                   {"PACK_2_COMPLETED", 0},
                                                                   {"TOTAL_COIN", -1}};
    EXPECT_EQ(again.Entries(), expected);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    EXPECT_EQ(test::FileNames(folder.Path()), std::vector<std::string>{"settings.txt"});
}

TEST_F(SettingsStoreTest, AFileThatIsOnlyReadIsLeftAsItWas) {
    const std::string edited =
        "\xEF\xBB\xBF# edited by hand\r\n TOTAL_COIN = 12 "
        "\r\n\r\nCURRENT_PACK=-0\nPACK_3_LEVEL=7\n";
    WriteBytes(File(), edited);
    FileSettingsStore store(folder.Path(), log);
    EXPECT_EQ(store.GetInt("TOTAL_COIN"), 12);
    EXPECT_EQ(store.GetInt("CURRENT_PACK"), 0);
    // Setting a value equal to the stored one is no change, so the Save that follows succeeds
    // without touching the file. Otherwise the comment and the spacing would be lost, as the
    // rewrite below shows.
    store.SetInt("PACK_3_LEVEL", 7);  // the value it already has
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(ReadBytes(File()), edited);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    store.SetInt("PACK_3_LEVEL", 8);
    EXPECT_TRUE(store.Save());
    // The first real change rewrites the file in the store's own form: sorted, with plain line
    // feeds, -0 as 0, and without the byte order mark, the comment and the empty line.
    EXPECT_EQ(ReadBytes(File()), "CURRENT_PACK=0\nPACK_3_LEVEL=8\nTOTAL_COIN=12\n");
}

TEST_F(SettingsStoreTest, ACrashLeftoverTempFileIsIgnoredAndRemoved) {
    // The leftover of a process that has exited since.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit ends the child at once, without exit handlers or destructors, so it neither runs the
    // rest of the test nor cleans up the parent's folder.
    if (child == 0) {
        ::_exit(0);
    }
    // Waiting reaps the child. Until then its id would still belong to a zombie process and could
    // pass for a running one.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const fs::path leftover = folder.Path() / (std::string(FileSettingsStore::TEMP_FILE_PREFIX) +
                                               "." + std::to_string(child));
    WriteBytes(File(), "TOTAL_COIN=30\n");
    // Cut short on purpose, 3 instead of 30, so a store that took this file for the settings would
    // show it.
    WriteBytes(leftover, "TOTAL_COIN=3");
    FileSettingsStore store(folder.Path(), log);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(store.GetInt("TOTAL_COIN"), 30);
    store.SetInt("TOTAL_COIN", 35);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(test::FileNames(folder.Path()), std::vector<std::string>{"settings.txt"});
    EXPECT_EQ(ReadBytes(File()), "TOTAL_COIN=35\n");
}

TEST_F(SettingsStoreTest, AMissingFolderIsCreatedBySave) {
    const fs::path nested = folder.Path() / "a" / "b";
    FileSettingsStore store(nested, log);
    store.SetInt("CURRENT_PACK", 4);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadBytes(nested / FileSettingsStore::FILE_NAME), "CURRENT_PACK=4\n");
}

// These keys would change meaning in the text form: a line feed ends the line, a leading # makes
// it a comment, an equals sign moves the split. SetInt logs an error and stores nothing, so the
// later save is unaffected.
TEST_F(SettingsStoreTest, AKeyThatCannotBeWrittenBackIsRefused) {
    FileSettingsStore store(folder.Path(), log);
    // The last key needs its length, 3, because a plain literal would end at the zero byte and
    // pass as the valid key A.
    const std::string_view keys[] = {"", "A=B", "A\nB", "A B", "#A", std::string_view("A\0B", 3)};
    for (std::string_view key : keys) {
        store.SetInt(key, 1);
        EXPECT_FALSE(store.HasKey(key));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
    store.SetInt("OK", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadBytes(File()), "OK=1\n");
}

// Files that cannot be a settings file at all: kept aside, and the game starts from defaults.
struct BadFileCase {
    const char* name;
    std::string bytes;
};

// A file without a final line feed counts as torn, since TOTAL_COIN=5 may be the front of
// TOTAL_COIN=500; not even the complete first line of TornLastLine is used. TooLarge is one byte
// over the limit and holds only line feeds, so nothing but its size can condemn it.
const BadFileCase kBadFiles[] = {
    {"TornLastLine", "TOTAL_COIN=500\nCURRENT_PACK=3"},
    {"TornInsideAValue", "TOTAL_COIN=5"},
    {"OnlyNulBytes", std::string(16, '\0')},
    {"TooLarge", std::string(MAX_SETTINGS_FILE_BYTES + 1, '\n')},
};

void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

class BadFileTest : public SettingsStoreTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFileTest, IsMovedAsideAndTheGameStartsFromDefaults) {
    WriteBytes(File(), GetParam().bytes);
    FileSettingsStore store(folder.Path(), log);
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(ReadBytes(BadFile()), GetParam().bytes);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "moved aside"));

    store.SetInt("TOTAL_COIN", 5);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadBytes(File()), "TOTAL_COIN=5\n");
    EXPECT_EQ(ReadBytes(BadFile()), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Store, BadFileTest, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Single bad lines, always the second of three: skipped with a warning, the others read, and the
// line itself written back as it was at every later save.
struct BadLineCase {
    const char* name;
    std::string line;
};

// A value must be a plain decimal that fits int32_t; -2147483649 is one below the minimum.
// DuplicateKey repeats the key of the first line, and the first value, 10, wins. NulByte gives its
// length as 15, 14 characters and the zero byte, which a plain literal would lose. Comment lines
// must be valid UTF-8 too, and a byte order mark is accepted only at the start of the file.
const BadLineCase kBadLines[] = {
    {"NotANumber", "PACK_0_LEVEL=abc"},
    {"AboveInt32", "TOTAL_COIN=99999999999"},
    {"BelowInt32", "PACK_0_LEVEL=-2147483649"},
    {"Fraction", "PACK_0_LEVEL=7.5"},
    {"Hexadecimal", "PACK_0_LEVEL=0x10"},
    {"PlusSign", "TOTAL_COIN=+835"},
    {"TwoNumbers", "PACK_0_LEVEL=1 2"},
    {"EmptyValue", "PACK_0_LEVEL="},
    {"NoEquals", "PACK_0_LEVEL"},
    {"EmptyKey", "=3"},
    {"BlankInKey", "PACK 0=3"},
    {"NonAsciiKey", "PACK_\xC3\x89=3"},
    {"DuplicateKey", "TOTAL_COIN=99999"},
    {"NulByte", std::string("PACK_1_LEVEL=4\0", 15)},
    {"Latin1Comment", "# caf\xE9 au lait"},
    {"ControlByte", "PACK_1_LEVEL=5\x1B[0m"},
    {"InvalidUtf8", "PACK_1_LEVEL=5 \xFF\xFE"},
    {"TruncatedUtf8", "# caf\xC3"},
    {"OverlongUtf8", "# \xC0\xAF"},
    {"Utf8Surrogate", "# \xED\xA0\x80"},
    {"ByteOrderMarkInside", "\xEF\xBB\xBFPACK_1_LEVEL=5"},
};

void PrintTo(const BadLineCase& c, std::ostream* os) {
    *os << c.name;
}

class BadLineTest : public SettingsStoreTest, public testing::WithParamInterface<BadLineCase> {};

TEST_P(BadLineTest, IsSkippedTheRestReadAndTheLineWrittenBack) {
    const std::string& line = GetParam().line;
    WriteBytes(File(), "TOTAL_COIN=10\n" + line + "\nCURRENT_PACK=2\n");
    const std::vector<std::pair<std::string, int32_t>> expected = {{"CURRENT_PACK", 2},
                                                                   {"TOTAL_COIN", 10}};
    {
        FileSettingsStore store(folder.Path(), log);
        EXPECT_EQ(store.Entries(), expected);
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "line 2: "));
        EXPECT_FALSE(fs::exists(BadFile()));
        // Setting 15 and then 10 again leaves the values as loaded, yet the save still has to
        // write: the bytes expected below are in the store's order, not in that of the original
        // file.
        store.SetInt("TOTAL_COIN", 15);
        store.SetInt("TOTAL_COIN", 10);
        ASSERT_TRUE(store.Save());
    }
    // Kept lines go after the entries, which matters for DuplicateKey: on the next read
    // TOTAL_COIN=10 is met first and TOTAL_COIN=99999 is again the repeat. With the kept line in
    // front, 99999 would win.
    EXPECT_EQ(ReadBytes(File()), "CURRENT_PACK=2\nTOTAL_COIN=10\n" + line + "\n");
    RecordingLog again;
    FileSettingsStore reread(folder.Path(), again);
    EXPECT_EQ(reread.Entries(), expected);
    EXPECT_EQ(again.Count(LogLevel::Warning), 1);
}

// Line ends of other systems read the same keys.
TEST_F(SettingsStoreTest, LineEndsOfEveryKindReadTheSameKeys) {
    const std::vector<std::pair<std::string, int32_t>> expected = {{"CURRENT_PACK", 2},
                                                                   {"TOTAL_COIN", 10}};
    for (const char* text :
         {"TOTAL_COIN=10\rCURRENT_PACK=2\r", "TOTAL_COIN=10\r\nCURRENT_PACK=2\r\n",
          "TOTAL_COIN=10\r\r\nCURRENT_PACK=2\n"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        WriteBytes(File(), text);
        RecordingLog caseLog;
        FileSettingsStore store(folder.Path(), caseLog);
        EXPECT_EQ(store.Entries(), expected);
        EXPECT_EQ(caseLog.Count(LogLevel::Warning), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Store, BadLineTest, testing::ValuesIn(kBadLines),
                         [](const auto& info) { return std::string(info.param.name); });

// Folders that cannot take the file: every save says so, and memory keeps the values.
TEST_F(SettingsStoreTest, EverySaveToAnUnwritableFolderFailsWithAnError) {
    struct Case {
        const char* name;
        // Puts the obstacle under the root and returns the folder for the store. The cases share
        // one root, so each creates a top-level name of its own.
        std::function<fs::path(const fs::path&)> make;
    };
    const Case cases[] = {
        {"FolderIsAFile",
         [](const fs::path& root) {
             WriteBytes(root / "plain", "x");
             return root / "plain";
         }},
        {"SettingsFileIsAFolder",
         [](const fs::path& root) {
             fs::create_directories(root / "prefs" / FileSettingsStore::FILE_NAME);
             return root / "prefs";
         }},
        {"BelowAFile",
         [](const fs::path& root) {
             WriteBytes(root / "plain2", "x");
             return root / "plain2" / "prefs";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLog caseLog;
        FileSettingsStore store(c.make(folder.Path()), caseLog);
        // Constructing a store on such a folder may already log errors, so only those added by the
        // two saves are counted.
        const int errorsBefore = caseLog.Count(LogLevel::Error);
        store.SetInt("TOTAL_COIN", 155);
        EXPECT_FALSE(store.Save());
        store.SetInt("CURRENT_PACK", 1);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(caseLog.Count(LogLevel::Error) - errorsBefore, 2);
        EXPECT_TRUE(caseLog.Contains(LogLevel::Error, "Could not save settings"));
        EXPECT_EQ(store.GetInt("TOTAL_COIN"), 155);
        EXPECT_EQ(store.GetInt("CURRENT_PACK"), 1);
    }
}

// The browser copies the folder to its lasting storage from the hook: only after a save that
// left a complete file, and the copy then holds what was saved.
TEST_F(SettingsStoreTest, TheSaveHookRunsOnlyAfterASaveThatWroteTheFile) {
    struct Case {
        const char* name;
        fs::path folder;
        bool saves;
    };
    WriteBytes(folder.Path() / "plain", "x");
    const Case cases[] = {
        {"WritableFolder", folder.Path() / "prefs", true},
        {"FolderIsAFile", folder.Path() / "plain", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> copies;
        const fs::path file = c.folder / FileSettingsStore::FILE_NAME;
        // The hook reads the file at the moment it is called, so each copy shows what was on disk
        // by then. It holds copies by reference, which is declared before the store and so
        // outlives it.
        NotifyingSettingsStore store(std::make_unique<FileSettingsStore>(c.folder, log),
                                     [&copies, file] { copies.push_back(ReadBytes(file)); });
        store.SetInt("TOTAL_COIN", 155);
        EXPECT_EQ(store.Save(), c.saves);
        store.SetInt("PACK_0_LEVEL", 3);
        EXPECT_EQ(store.Save(), c.saves);
        EXPECT_EQ(store.GetInt("PACK_0_LEVEL"), 3);
        if (c.saves) {
            EXPECT_EQ(copies, (std::vector<std::string>{"TOTAL_COIN=155\n",
                                                        "PACK_0_LEVEL=3\nTOTAL_COIN=155\n"}));
        } else {
            EXPECT_TRUE(copies.empty());
        }
        // A batch of saves is one copy, at its end.
        copies.clear();
        {
            SettingsBatch batch(&store);
            store.SetInt("TOTAL_COIN", 160);
            store.Save();
            store.SetInt("PACK_0_LEVEL", 4);
            store.Save();
            EXPECT_TRUE(copies.empty());
        }
        // The end of the block destroys the batch, which lets the hook run once for both saves.
        // Where both saves failed, ending the batch must not run it.
        EXPECT_EQ(copies.size(), c.saves ? 1u : 0u);
    }
}

TEST(SettingsParseTest, FormattedEntriesParseBackUnchanged) {
    const SettingsMap entries = {{"A", 0}, {"B.c-d_9", -7}, {"Z", 2147483647}};
    const SettingsParse parse = ParseSettingsText(FormatSettingsText(entries));
    EXPECT_TRUE(parse.wholeFileOk);
    EXPECT_TRUE(parse.warnings.empty());
    EXPECT_EQ(parse.entries, entries);
    // Empty text counts as whole although it has no final line feed, unlike the torn files above.
    EXPECT_TRUE(ParseSettingsText("").wholeFileOk);
    // Kept lines come back as they were, even one that would open the file with a byte order
    // mark.
    const SettingsParse kept = ParseSettingsText(
        "\xEF\xBB\xBF"
        "A=2\nB=x\n");
    // With an empty map no entry comes before the kept lines, so the first of them opens the text.
    // It has to be kept again there, not read as a setting.
    const SettingsParse again = ParseSettingsText(FormatSettingsText({}, kept.keptLines));
    EXPECT_EQ(again.keptLines, kept.keptLines);
    EXPECT_TRUE(again.entries.empty());
}

}  // namespace
}  // namespace slotwise
