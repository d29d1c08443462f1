#include "progress/SettingsFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "core/FileText.h"

namespace slotwise {

namespace fs = std::filesystem;

namespace {

class SystemFiles final : public SettingsFiles {
  public:
    int Inspect(const fs::path& path, Kind& kind) override {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            if (errno == ENOENT) {
                kind = Kind::Missing;
                return 0;
            }
            return errno;
        }
        kind = S_ISREG(info.st_mode) ? Kind::Regular : Kind::Other;
        return 0;
    }

    int Read(const fs::path& path, size_t limit, std::string& text) override {
        FileText read = ReadFileText(path, limit);
        if (read.fault == FileFault::TooLarge) {
            return EFBIG;
        }
        if (!read.text) {
            return read.error != 0 ? read.error : EINVAL;
        }
        text = std::move(*read.text);
        return 0;
    }

    int MakeFolder(const fs::path& folder) override {
        std::error_code ec;
        fs::create_directories(folder, ec);
        return ec ? (ec.value() != 0 ? ec.value() : EIO) : 0;
    }

    int Create(const fs::path& path, int& handle) override {
        handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        return handle < 0 ? errno : 0;
    }

    int Write(int handle, std::string_view data) override {
        while (!data.empty()) {
            const ssize_t n = ::write(handle, data.data(), data.size());
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return errno;
            }
            if (n == 0) {
                return EIO;  // no progress and no error: give up rather than spin
            }
            data.remove_prefix(static_cast<size_t>(n));
        }
        return 0;
    }

    int Flush(int handle) override { return ::fsync(handle) == 0 ? 0 : errno; }

    int Close(int handle) override { return ::close(handle) == 0 ? 0 : errno; }

    int Rename(const fs::path& from, const fs::path& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }

    int MoveNoReplace(const fs::path& from, const fs::path& to) override {
        // A hard link cannot replace anything, so two processes setting files aside at once
        // cannot overwrite each other's.
        if (::link(from.c_str(), to.c_str()) == 0) {
            return ::unlink(from.c_str()) == 0 ? 0 : errno;
        }
        const int err = errno;
        // Something is there already, or the file has gone: no other way can do better.
        if (err == EEXIST || err == ENOENT) {
            return err;
        }
        // Wherever no link can be made (a file system without hard links says EPERM, ENOTSUP,
        // ENOSYS or EMLINK, the browser's among them), look first, then rename.
        struct stat info {};
        if (::lstat(to.c_str(), &info) == 0) {
            return EEXIST;
        }
        return Rename(from, to);
    }

    int Remove(const fs::path& path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

    int FlushFolder(const fs::path& folder) override {
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) {
            return errno;
        }
        // Some file systems cannot flush a folder (EINVAL); there the rename is as durable as it
        // gets.
        int err = 0;
        if (::fsync(dir) != 0 && errno != EINVAL) {
            err = errno;
        }
        ::close(dir);
        return err;
    }

    std::vector<std::string> List(const fs::path& folder) override {
        std::vector<std::string> names;
        DIR* dir = ::opendir(folder.c_str());
        if (dir == nullptr) {
            return names;
        }
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") {
                names.emplace_back(name);
            }
        }
        ::closedir(dir);
        return names;
    }

    std::optional<int64_t> SecondsSinceChange(const fs::path& path) override {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            return std::nullopt;
        }
        return static_cast<int64_t>(std::time(nullptr)) - static_cast<int64_t>(info.st_mtime);
    }

    int32_t ProcessId() override { return static_cast<int32_t>(::getpid()); }

    bool ProcessRunning(int32_t pid) override {
        // kill() with 0 or a negative id means a whole group: never ask about those.
        if (pid <= 0) {
            return false;
        }
        return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
    }
};

}  // namespace

SettingsFiles& SettingsFiles::System() {
    static SystemFiles files;
    return files;
}

}  // namespace slotwise
