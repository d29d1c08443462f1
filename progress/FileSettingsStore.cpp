#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "progress/SettingsStore.h"
#include "progress/TextLines.h"

namespace slotwise {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// Reads at most `limit` + 1 bytes, so that an oversized file is seen as such without reading it
// all. Returns 0 or an errno value.
int ReadFile(const fs::path& path, size_t limit, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    text.clear();
    char buffer[8192];
    while (text.size() <= limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int err = errno;
            ::close(fd);
            return err;
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return 0;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            errno = EIO;  // no progress and no error: give up rather than spin
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

FileSettingsStore::FileSettingsStore(fs::path folder, LogSink& log)
    : folder_(folder.empty() ? fs::path(".") : std::move(folder)), log_(log) {
    Load();
}

void FileSettingsStore::Load() {
    const fs::path file = FilePath();
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) {
        log_.Write(LogLevel::Info,
                   "No settings file at " + file.string() + " yet: starting from defaults");
        return;
    }
    if (ec) {
        log_.Write(LogLevel::Error, "Cannot look at settings file " + file.string() + ": " +
                                        ec.message() + "; starting from defaults");
        return;
    }
    if (!fs::is_regular_file(status)) {
        // Leave it where it is: Save will fail on it with an error rather than replace it.
        log_.Write(LogLevel::Error, "Settings file " + file.string() +
                                        " is not a regular file; starting from defaults");
        return;
    }
    std::string text;
    if (const int err = ReadFile(file, MAX_SETTINGS_FILE_BYTES, text); err != 0) {
        MoveAside("cannot be read: " + ErrnoText(err));
        return;
    }
    SettingsParse parse = ParseSettingsText(text);
    if (!parse.wholeFileOk) {
        MoveAside("does not parse: " + parse.fileProblem);
        return;
    }
    for (const std::string& warning : parse.warnings) {
        log_.Write(LogLevel::Warning,
                   "Settings file " + file.string() + ": " + warning + "; line skipped");
    }
    values_ = std::move(parse.entries);
}

void FileSettingsStore::MoveAside(const std::string& why) {
    const fs::path file = FilePath();
    const fs::path bad = folder_ / BAD_FILE_NAME;
    if (::rename(file.c_str(), bad.c_str()) != 0) {
        const int err = errno;
        log_.Write(LogLevel::Error, "Settings file " + file.string() + " " + why +
                                        "; it could not be moved aside as " + bad.string() + ": " +
                                        ErrnoText(err) + "; starting from defaults");
        return;
    }
    log_.Write(LogLevel::Warning, "Settings file " + file.string() + " " + why +
                                      "; moved aside as " + bad.string() +
                                      "; starting from defaults");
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

bool FileSettingsStore::Save() {
    // The file already holds exactly what memory holds: there is nothing to make durable, and
    // leaving the file alone keeps a hand-edited file as it was.
    if (!dirty_) {
        return true;
    }
    std::string error;
    if (!WriteDurably(FormatSettingsText(values_), error)) {
        log_.Write(LogLevel::Error, "Could not save settings to " + FilePath().string() + ": " +
                                        error + "; the game goes on with its values in memory");
        return false;
    }
    dirty_ = false;
    return true;
}

bool FileSettingsStore::WriteDurably(const std::string& text, std::string& error) const {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        error = "cannot create the folder " + folder_.string() + ": " + ec.message();
        return false;
    }
    const fs::path temp = folder_ / TEMP_FILE_NAME;
    const fs::path file = FilePath();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int err = errno;
        error = "cannot create " + temp.string() + ": " + ErrnoText(err);
        return false;
    }
    // errno is read first: building the message may change it.
    auto fail = [&](const char* what, bool open) {
        const int err = errno;
        if (open) {
            ::close(fd);
        }
        ::unlink(temp.c_str());
        error = std::string(what) + " " + temp.string() + ": " + ErrnoText(err);
        return false;
    };
    if (!WriteAll(fd, text)) {
        return fail("cannot write", true);
    }
    // The data must be on disk before the rename makes it the settings file; otherwise a power
    // cut could leave the new name pointing at an empty file.
    if (::fsync(fd) != 0) {
        return fail("cannot flush", true);
    }
    if (::close(fd) != 0) {
        return fail("cannot close", false);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        return fail("cannot rename into place", false);
    }
    // The rename itself lives in the folder: flush it too, or a power cut could undo it.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        const int err = errno;
        error = "cannot open the folder " + folder_.string() + " to flush it: " + ErrnoText(err);
        return false;
    }
    // Some file systems cannot flush a folder (EINVAL); there the rename is as durable as it gets.
    if (::fsync(dir) != 0 && errno != EINVAL) {
        const int err = errno;
        ::close(dir);
        error = "cannot flush the folder " + folder_.string() + ": " + ErrnoText(err);
        return false;
    }
    ::close(dir);
    return true;
}

std::vector<std::pair<std::string, int32_t>> FileSettingsStore::Entries() const {
    return {values_.begin(), values_.end()};
}

}  // namespace slotwise
