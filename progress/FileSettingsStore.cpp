#include <cerrno>
#include <charconv>
#include <system_error>

#include "progress/SettingsStore.h"
#include "progress/TextLines.h"

namespace slotwise {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// The process id in the name of a temporary file (`<prefix>.<pid>`), nullopt for the bare prefix
// that older builds used, and -1 for a name that is not a temporary file of ours at all.
std::optional<int32_t> TempFileOwner(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) {
        return -1;
    }
    std::string_view rest = name.substr(prefix.size());
    if (rest.empty()) {
        return std::nullopt;
    }
    if (rest.size() < 2 || rest[0] != '.') {
        return -1;
    }
    rest.remove_prefix(1);
    int32_t pid = 0;
    const char* end = rest.data() + rest.size();
    auto [ptr, ec] = std::from_chars(rest.data(), end, pid);
    if (ec != std::errc() || ptr != end || pid <= 0 || rest[0] == '0') {
        return -1;
    }
    return pid;
}

}  // namespace

FileSettingsStore::FileSettingsStore(fs::path folder, LogSink& log, SettingsFiles& files)
    : folder_(folder.empty() ? fs::path(".") : std::move(folder)), log_(log), files_(files) {
    Load();
    RemoveStaleTempFiles();
}

fs::path FileSettingsStore::TempFilePath() const {
    return folder_ / (std::string(TEMP_FILE_PREFIX) + "." + std::to_string(files_.ProcessId()));
}

void FileSettingsStore::Load() {
    const fs::path file = FilePath();
    SettingsFiles::Kind kind = SettingsFiles::Kind::Missing;
    const int lookErr = files_.Inspect(file, kind);
    // ENOTDIR: the folder is a file, so no settings file can be there.
    if (lookErr == ENOTDIR || (lookErr == 0 && kind == SettingsFiles::Kind::Missing)) {
        log_.Write(LogLevel::Info,
                   "No settings file at " + file.string() + " yet: starting from defaults");
        return;
    }
    if (lookErr != 0) {
        KeepFileAsItIs("cannot be looked at: " + ErrnoText(lookErr));
        return;
    }
    if (kind != SettingsFiles::Kind::Regular) {
        // Nothing of ours can be in it; Save fails on it with an error rather than replace it.
        log_.Write(LogLevel::Error, "Settings file " + file.string() +
                                        " is not a regular file; starting from defaults");
        return;
    }
    std::string text;
    if (const int err = files_.Read(file, MAX_SETTINGS_FILE_BYTES, text); err == EFBIG) {
        MoveAside("does not parse: larger than " + std::to_string(MAX_SETTINGS_FILE_BYTES) +
                  " bytes");
        return;
    } else if (err != 0) {
        KeepFileAsItIs("cannot be read: " + ErrnoText(err));
        return;
    }
    SettingsParse parse = ParseSettingsText(text);
    if (!parse.wholeFileOk) {
        MoveAside("does not parse: " + parse.fileProblem);
        return;
    }
    for (const std::string& warning : parse.warnings) {
        log_.Write(LogLevel::Warning, "Settings file " + file.string() + ": " + warning +
                                          "; line skipped, and kept in the file as it is");
    }
    values_ = std::move(parse.entries);
    keptLines_ = std::move(parse.keptLines);
}

void FileSettingsStore::KeepFileAsItIs(const std::string& why) {
    canSave_ = false;
    log_.Write(LogLevel::Error, "Settings file " + FilePath().string() + " " + why +
                                    "; it is left as it is and nothing is saved over it: this "
                                    "run starts from defaults and keeps its progress in memory");
}

void FileSettingsStore::MoveAside(const std::string& why) {
    const fs::path file = FilePath();
    for (int32_t number = 0; number <= MAX_BAD_FILE_NUMBER; ++number) {
        std::string name(BAD_FILE_NAME);
        if (number > 0) {
            name += "." + std::to_string(number);
        }
        const fs::path bad = folder_ / name;
        const int err = files_.MoveNoReplace(file, bad);
        if (err == EEXIST) {
            continue;  // an earlier file set aside: keep it
        }
        if (err != 0) {
            KeepFileAsItIs(why + "; it could not be moved aside as " + bad.string() + ": " +
                           ErrnoText(err));
            return;
        }
        log_.Write(LogLevel::Warning, "Settings file " + file.string() + " " + why +
                                          "; moved aside as " + bad.string() +
                                          "; starting from defaults");
        return;
    }
    KeepFileAsItIs(why + "; every name to move it aside under is taken");
}

void FileSettingsStore::RemoveStaleTempFiles() {
    const int32_t self = files_.ProcessId();
    for (const std::string& name : files_.List(folder_)) {
        const std::optional<int32_t> owner = TempFileOwner(name, TEMP_FILE_PREFIX);
        if (owner == -1) {
            continue;
        }
        const fs::path path = folder_ / name;
        // A live process may be between writing its file and renaming it: leave that one alone
        // unless it is far older than any save takes.
        bool stale = owner.has_value() && (*owner == self || !files_.ProcessRunning(*owner));
        if (!stale) {
            const std::optional<int64_t> age = files_.SecondsSinceChange(path);
            stale = age.has_value() && *age >= STALE_TEMP_SECONDS;
        }
        if (!stale) {
            continue;
        }
        const int err = files_.Remove(path);
        if (err == 0) {
            log_.Write(LogLevel::Info, "Removed " + path.string() + ", left by an earlier run");
        } else if (err != ENOENT) {
            log_.Write(LogLevel::Warning, "Could not remove " + path.string() +
                                              ", left by an earlier run: " + ErrnoText(err));
        }
    }
}

bool FileSettingsStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

int32_t FileSettingsStore::GetInt(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void FileSettingsStore::SetInt(std::string_view key, int32_t value) {
    if (!IsValidSettingsKey(key)) {
        log_.Write(LogLevel::Error, "Refusing to store a value under the invalid key '" +
                                        PrintableExcerpt(key, 40) + "'");
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
        dirty_ = true;
    } else if (it->second != value) {
        it->second = value;
        dirty_ = true;
    }
}

bool FileSettingsStore::SaveNow() {
    // The file already holds exactly what memory holds: there is nothing to make durable, and
    // leaving the file alone keeps a hand-edited file as it was.
    if (!dirty_) {
        return true;
    }
    // The file could not be read: it may hold a whole save, so it is never written over. That
    // was logged once when the store was made.
    if (!canSave_) {
        return false;
    }
    std::string step;
    if (const int err = WriteDurably(FormatSettingsText(values_, keptLines_), step); err != 0) {
        log_.Write(LogLevel::Error, "Could not save settings to " + FilePath().string() + ": " +
                                        step + ": " + ErrnoText(err) +
                                        "; the game goes on with its values in memory");
        return false;
    }
    // Only now: a save that failed at any step leaves the changes to be written again.
    dirty_ = false;
    return true;
}

int FileSettingsStore::WriteDurably(const std::string& text, std::string& step) const {
    if (const int err = files_.MakeFolder(folder_); err != 0) {
        step = "cannot create the folder " + folder_.string();
        return err;
    }
    const fs::path temp = TempFilePath();
    int handle = -1;
    if (const int err = files_.Create(temp, handle); err != 0) {
        step = "cannot create " + temp.string();
        return err;
    }
    auto fail = [&](const char* what, int err, bool open) {
        if (open) {
            files_.Close(handle);
        }
        files_.Remove(temp);
        step = std::string(what) + " " + temp.string();
        return err;
    };
    if (const int err = files_.Write(handle, text); err != 0) {
        return fail("cannot write", err, true);
    }
    // The data must be on disk before the rename makes it the settings file; otherwise a power
    // cut could leave the new name pointing at an empty file.
    if (const int err = files_.Flush(handle); err != 0) {
        return fail("cannot flush", err, true);
    }
    if (const int err = files_.Close(handle); err != 0) {
        return fail("cannot close", err, false);
    }
    if (const int err = files_.Rename(temp, FilePath()); err != 0) {
        return fail("cannot rename into place", err, false);
    }
    // The rename itself lives in the folder: flush it too, or a power cut could undo it.
    if (const int err = files_.FlushFolder(folder_); err != 0) {
        step = "cannot flush the folder " + folder_.string();
        return err;
    }
    return 0;
}

std::vector<std::pair<std::string, int32_t>> FileSettingsStore::Entries() const {
    return {values_.begin(), values_.end()};
}

}  // namespace slotwise
