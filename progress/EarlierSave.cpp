/*
 * Moves a save between folders in two stages. The settings file goes first, and its rename alone
 * decides which folder is returned. The set-aside files and the emptied folder follow as a best
 * effort, with errors from their renames and the removal ignored.
 */
#include "progress/EarlierSave.h"

#include <string>
#include <system_error>
#include <vector>

#include "progress/SettingsStore.h"

namespace slotwise {

namespace fs = std::filesystem;

fs::path AdoptEarlierSave(const fs::path& earlier, const fs::path& folder, LogSink& log) {
    std::error_code ec;
    const fs::path save = earlier / FileSettingsStore::FILE_NAME;
    // A missing file or folder gives false here, so a fresh install leaves at this return.
    if (!fs::is_regular_file(save, ec)) {
        return folder;
    }
    if (fs::exists(folder / FileSettingsStore::FILE_NAME, ec)) {
        log.Write(LogLevel::Warning, "An earlier save in " + earlier.string() +
                                         " is left as it is: " + folder.string() +
                                         " holds a newer one");
        return folder;
    }
    fs::rename(save, folder / FileSettingsStore::FILE_NAME, ec);
    if (ec) {
        log.Write(LogLevel::Warning, "Cannot move the earlier save " + save.string() + " to " +
                                         folder.string() + " (" + ec.message() +
                                         "): this run plays on it where it is");
        return earlier;
    }
    // What the store had set aside beside it goes along, under the same name where it is free.
    std::vector<fs::path> rest;
    // Paths are gathered before any rename, because it is unspecified whether a running
    // directory_iterator sees changes to its folder.
    for (const auto& entry : fs::directory_iterator(earlier, ec)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 is a prefix test, so the numbered names that MoveAside makes, such
        // as BAD_FILE_NAME plus ".1", match too.
        if (name.rfind(FileSettingsStore::BAD_FILE_NAME, 0) == 0 && entry.is_regular_file(ec)) {
            rest.push_back(entry.path());
        }
    }
    for (const fs::path& file : rest) {
        if (!fs::exists(folder / file.filename(), ec)) {
            fs::rename(file, folder / file.filename(), ec);
        }
    }
    fs::remove(earlier, ec);  // only when nothing else is left in it
    log.Write(LogLevel::Info, "Moved the save from " + earlier.string() + " to " + folder.string());
    return folder;
}

}  // namespace slotwise
