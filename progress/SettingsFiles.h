#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace slotwise {

// What the file settings store asks of the file system, one call per step. The store reaches the
// disk only through this, so the order of the steps that make a save durable can be checked, and
// any step can be made to fail, without a real disk fault. Every operation that can fail returns
// 0 or an errno value.
class SettingsFiles {
  public:
    enum class Kind { Missing, Regular, Other };

    virtual ~SettingsFiles() = default;

    // What is at the path, following symbolic links.
    virtual int Inspect(const std::filesystem::path& path, Kind& kind) = 0;
    // The whole file when it is at most `limit` bytes; EFBIG, without reading it, when larger.
    virtual int Read(const std::filesystem::path& path, size_t limit, std::string& text) = 0;
    // The folder and its parents.
    virtual int MakeFolder(const std::filesystem::path& folder) = 0;
    // A new, empty, write-only file (an existing one is emptied); `handle` is for the three below.
    virtual int Create(const std::filesystem::path& path, int& handle) = 0;
    virtual int Write(int handle, std::string_view data) = 0;
    // The file's data is on the disk when this returns.
    virtual int Flush(int handle) = 0;
    virtual int Close(int handle) = 0;
    // Replaces whatever is at `to`, atomically.
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Moves the file only when nothing is at `to` yet; EEXIST when something is.
    virtual int MoveNoReplace(const std::filesystem::path& from,
                              const std::filesystem::path& to) = 0;
    virtual int Remove(const std::filesystem::path& path) = 0;
    // The folder's entries (a rename) are on the disk when this returns.
    virtual int FlushFolder(const std::filesystem::path& folder) = 0;
    // Names of the entries of the folder; empty when it cannot be listed.
    virtual std::vector<std::string> List(const std::filesystem::path& folder) = 0;
    // Seconds since the file was last changed, or nullopt when that cannot be told.
    virtual std::optional<int64_t> SecondsSinceChange(const std::filesystem::path& path) = 0;
    virtual int32_t ProcessId() = 0;
    // Whether a process with this id exists right now (ids <= 0 never do).
    virtual bool ProcessRunning(int32_t pid) = 0;

    // The real file system of this machine.
    static SettingsFiles& System();
};

}  // namespace slotwise
