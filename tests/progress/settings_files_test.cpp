// The settings store's dealings with the file system, checked through a recording seam: the order
// of the steps that make a save durable, retries of failed saves, files that cannot be read, files
// set aside, and temporary files that crashed runs left behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "progress/SaveLock.h"
#include "progress/SettingsStore.h"
#include "tests/progress/RecordingFiles.h"
#include "tests/progress/TestSupport.h"

namespace slotwise {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::RecordingFiles;
using test::RecordingLog;
using test::TempFolder;
using test::WriteBytes;

class SettingsFilesTest : public testing::Test {
  protected:
    fs::path File() const { return folder.Path() / FileSettingsStore::FILE_NAME; }
    std::string TempName() const {
        return std::string(FileSettingsStore::TEMP_FILE_PREFIX) + "." +
               std::to_string(files.processId);
    }
    // The calls made since the last look.
    std::vector<std::string> NewCalls() {
        std::vector<std::string> out(files.calls.begin() + static_cast<ptrdiff_t>(seen_),
                                     files.calls.end());
        seen_ = files.calls.size();
        return out;
    }
    std::vector<std::string> FullSave() const {
        return {"make-folder", "create " + TempName(),
                "write",       "flush",
                "close",       "rename " + TempName() + " settings.txt",
                "flush-folder"};
    }

    TempFolder folder;
    RecordingLog log;
    RecordingFiles files;

  private:
    size_t seen_ = 0;
};

TEST_F(SettingsFilesTest, ASaveWritesFlushesClosesRenamesThenFlushesTheFolder) {
    WriteBytes(File(), "TOTAL_COIN=1\n");
    FileSettingsStore store(folder.Path(), log, files);
    EXPECT_EQ(NewCalls(), (std::vector<std::string>{"inspect settings.txt", "read settings.txt"}));
    store.SetInt("TOTAL_COIN", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(NewCalls(), FullSave());
    EXPECT_EQ(ReadBytes(File()), "TOTAL_COIN=2\n");
    // Nothing changed since: nothing is written.
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(NewCalls().empty());
}

// Whichever step fails, the old file stays whole, no temporary file is left, and the next Save
// writes the same values again although nothing new was set.
TEST_F(SettingsFilesTest, AFailedSaveIsWrittenAgainByTheNextSave) {
    const char* steps[] = {"make-folder", "create", "write",       "flush",
                           "close",       "rename", "flush-folder"};
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        WriteBytes(File(), "TOTAL_COIN=1\n");
        RecordingFiles caseFiles;
        RecordingLog caseLog;
        FileSettingsStore store(folder.Path(), caseLog, caseFiles);
        caseFiles.failures[step] = {ENOSPC};
        store.SetInt("TOTAL_COIN", 2);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(caseLog.Count(LogLevel::Error), 1);
        EXPECT_TRUE(caseLog.Contains(LogLevel::Error, "No space left on device"));
        // Only a failed folder flush comes after the rename.
        EXPECT_EQ(ReadBytes(File()),
                  std::string(step) == "flush-folder" ? "TOTAL_COIN=2\n" : "TOTAL_COIN=1\n");
        EXPECT_FALSE(fs::exists(folder.Path() / ("settings.txt.tmp.777001")));
        const size_t before = caseFiles.calls.size();
        EXPECT_TRUE(store.Save());
        const std::vector<std::string> retry(
            caseFiles.calls.begin() + static_cast<ptrdiff_t>(before), caseFiles.calls.end());
        EXPECT_EQ(retry, FullSave());
        EXPECT_EQ(ReadBytes(File()), "TOTAL_COIN=2\n");
    }
}

// A file that is there but cannot be read may hold a whole save: it is left where it is and
// never written over, and the run goes on in memory with one error in the log.
TEST_F(SettingsFilesTest, AFileThatCannotBeReadIsKeptAndNeverWrittenOver) {
    struct Case {
        const char* name;
        const char* step;
        int err;
        const char* reason;
    };
    const Case cases[] = {
        {"PermissionDenied", "read", EACCES, "cannot be read: Permission denied"},
        {"IoError", "read", EIO, "cannot be read: Input/output error"},
        {"CannotLookAtIt", "inspect", EACCES, "cannot be looked at: Permission denied"},
        {"LinkLoop", "inspect", ELOOP, "cannot be looked at: Too many levels of symbolic links"},
    };
    const std::string saved = "PACK_0_LEVEL=120\nTOTAL_COIN=900\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(File(), saved);
        RecordingFiles caseFiles;
        caseFiles.failures[c.step] = {c.err};
        RecordingLog caseLog;
        FileSettingsStore store(folder.Path(), caseLog, caseFiles);
        EXPECT_FALSE(store.CanSave());
        EXPECT_TRUE(store.Entries().empty());
        ASSERT_EQ(caseLog.Count(LogLevel::Error), 1);
        EXPECT_TRUE(caseLog.Contains(LogLevel::Error, c.reason));
        EXPECT_TRUE(caseLog.Contains(LogLevel::Error, "nothing is saved over it"));
        store.SetInt("TOTAL_COIN", 5);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.GetInt("TOTAL_COIN"), 5);
        EXPECT_EQ(caseLog.Count(LogLevel::Error), 1);
        EXPECT_EQ(caseLog.Count(LogLevel::Warning), 0);
        EXPECT_EQ(ReadBytes(File()), saved);
        EXPECT_EQ(test::FileNames(folder.Path()), std::vector<std::string>{"settings.txt"});
        for (const std::string& call : caseFiles.calls) {
            EXPECT_TRUE(call.starts_with("inspect") || call.starts_with("read")) << call;
        }
    }
}

// Every bad start keeps its file under a name of its own: an earlier file set aside is never
// replaced, even when it is not the last number.
TEST_F(SettingsFilesTest, FilesSetAsideAreNeverReplaced) {
    const fs::path bad = folder.Path() / FileSettingsStore::BAD_FILE_NAME;
    const std::string names[] = {"settings.txt.bad", "settings.txt.bad.1", "settings.txt.bad.2"};
    const std::string contents[] = {"TOTAL_COIN=9", "PACK_0_LEVEL=1", "PACK_1_LEVEL=2"};
    for (int start = 0; start < 3; ++start) {
        WriteBytes(File(), contents[start]);
        FileSettingsStore store(folder.Path(), log);
        EXPECT_TRUE(store.CanSave());
        EXPECT_FALSE(fs::exists(File()));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ReadBytes(folder.Path() / names[i]), contents[i]) << names[i];
    }
    // A name that became free is used again; the others stay as they are.
    fs::remove(bad);
    WriteBytes(File(), "junk");
    FileSettingsStore again(folder.Path(), log);
    EXPECT_EQ(ReadBytes(bad), "junk");
    EXPECT_EQ(ReadBytes(folder.Path() / names[1]), contents[1]);
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

// A corrupt file that cannot be moved aside stays where it is, and is not written over either.
TEST_F(SettingsFilesTest, ACorruptFileThatCannotBeMovedAsideIsKept) {
    WriteBytes(File(), "TOTAL_COIN=9");
    files.failures["move-no-replace"] = {EROFS};
    FileSettingsStore store(folder.Path(), log, files);
    EXPECT_FALSE(store.CanSave());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be moved aside"));
    store.SetInt("TOTAL_COIN", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadBytes(File()), "TOTAL_COIN=9");
}

// Temporary files of crashed runs go when the store is made; those of a run that may still be
// saving stay, and names that are not ours are never touched.
TEST_F(SettingsFilesTest, OnlyStaleTemporaryFilesAreRemoved) {
    struct Entry {
        std::string name;
        bool kept;
    };
    files.runningProcesses = {4242, 4243};
    files.ageOfFile["settings.txt.tmp.4243"] = FileSettingsStore::STALE_TEMP_SECONDS;
    files.ageOfFile["settings.txt.tmp"] = FileSettingsStore::STALE_TEMP_SECONDS + 1;
    const Entry entries[] = {
        {"settings.txt.tmp.4241", false},    // its process is gone
        {"settings.txt.tmp.4242", true},     // a live process, saving right now
        {"settings.txt.tmp.4243", false},    // a live process, but far older than any save
        {"settings.txt.tmp.777001", false},  // our own id: an earlier run that had it
        {"settings.txt.tmp", false},         // an older build's name, old
        {"settings.txt.tmp.0", true},       {"settings.txt.tmp.-5", true},
        {"settings.txt.tmp.07", true},      {"settings.txt.tmpx", true},
        {"settings.txt.tmp.1.2", true},     {"notes.txt", true},
    };
    for (const Entry& e : entries) {
        WriteBytes(folder.Path() / e.name, "x");
    }
    FileSettingsStore store(folder.Path(), log, files);
    for (const Entry& e : entries) {
        EXPECT_EQ(fs::exists(folder.Path() / e.name), e.kept) << e.name;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace slotwise

namespace slotwise {
namespace {

// One holder of a preferences folder at a time; the next one may take it once the first has let
// go, and a folder that cannot be made is no lock at all, but no failure either.
TEST(SaveLockTest, OneHolderOfAFolderAtATime) {
    test::TempFolder folder;
    const std::filesystem::path prefs = folder.Path() / "prefs";
    {
        SaveLock first(prefs);
        EXPECT_EQ(first.GetState(), SaveLock::State::Held);
        SaveLock second(prefs);
        EXPECT_EQ(second.GetState(), SaveLock::State::Taken);
        SaveLock other(folder.Path() / "other");
        EXPECT_EQ(other.GetState(), SaveLock::State::Held);
    }
    SaveLock again(prefs);
    EXPECT_EQ(again.GetState(), SaveLock::State::Held);
    test::WriteBytes(folder.Path() / "plain", "x");
    SaveLock belowAFile(folder.Path() / "plain" / "prefs");
    EXPECT_EQ(belowAFile.GetState(), SaveLock::State::Unlocked);
    EXPECT_NE(belowAFile.Problem().find("cannot open the folder"), std::string::npos);
}

}  // namespace
}  // namespace slotwise
