/*
 * Runs AdoptEarlierSave on real temporary folders and checks the folder it returns, the bytes on
 * disk and the log. The cases differ in where a settings.txt lies beforehand: only in the deeper
 * folder, in both, or in neither.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "progress/EarlierSave.h"
#include "progress/SettingsStore.h"
#include "tests/progress/TestSupport.h"

namespace slotwise {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::RecordingLog;
using test::TempFolder;
using test::WriteBytes;

// The earlier layout: the save one folder deeper, under the game's name again.
struct Folders {
    TempFolder temp;
    // Must stay below temp: members are initialised in declaration order, and both paths are read
    // from it.
    fs::path folder = temp.Path();
    fs::path earlier = temp.Path() / "Slotwise";
    Folders() { fs::create_directories(earlier); }
};

TEST(EarlierSaveTest, AnEarlierSaveMovesUpWithWhatWasSetAsideAndItsFolderGoes) {
    Folders f;
    WriteBytes(f.earlier / "settings.txt", "PACK_0_LEVEL=37\nTOTAL_COIN=555\n");
    WriteBytes(f.earlier / "settings.txt.bad", "garbage");
    RecordingLog log;
    EXPECT_EQ(AdoptEarlierSave(f.earlier, f.folder, log), f.folder);
    EXPECT_EQ(ReadBytes(f.folder / "settings.txt"), "PACK_0_LEVEL=37\nTOTAL_COIN=555\n");
    EXPECT_EQ(ReadBytes(f.folder / "settings.txt.bad"), "garbage");
    EXPECT_FALSE(fs::exists(f.earlier));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Moved the save"));
    // The store then reads the moved progress.
    FileSettingsStore store(f.folder, log);
    EXPECT_EQ(store.GetInt("PACK_0_LEVEL"), 37);
}

TEST(EarlierSaveTest, ANewerSaveIsKeptAndTheEarlierOneLeftUntouched) {
    Folders f;
    // The amounts differ, 1 below and 2 above, so a copy in either direction would show in the
    // bytes.
    WriteBytes(f.earlier / "settings.txt", "TOTAL_COIN=1\n");
    WriteBytes(f.folder / "settings.txt", "TOTAL_COIN=2\n");
    RecordingLog log;
    EXPECT_EQ(AdoptEarlierSave(f.earlier, f.folder, log), f.folder);
    EXPECT_EQ(ReadBytes(f.folder / "settings.txt"), "TOTAL_COIN=2\n");
    EXPECT_EQ(ReadBytes(f.earlier / "settings.txt"), "TOTAL_COIN=1\n");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(EarlierSaveTest, NoEarlierSaveChangesNothing) {
    // Folders is not used here because its constructor would create the earlier folder, which has
    // to be absent.
    TempFolder temp;
    RecordingLog log;
    EXPECT_EQ(AdoptEarlierSave(temp.Path() / "Slotwise", temp.Path(), log), temp.Path());
    EXPECT_TRUE(log.lines.empty());
    // Also proves that the call did not create the missing Slotwise folder.
    EXPECT_TRUE(fs::is_empty(temp.Path()));
}

}  // namespace
}  // namespace slotwise
