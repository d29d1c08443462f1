#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "progress/SettingsFiles.h"

namespace slotwise::test {

// The real file system with every call the store makes written down, in order, by step name and
// file name (folders are left out: they are the test's temporary folder). A step can be made to
// fail with an errno value, and which processes run and how old files are can be set.
class RecordingFiles : public SettingsFiles {
  public:
    // Step names: inspect, read, make-folder, create, write, flush, close, rename,
    // move-no-replace, remove, flush-folder.
    std::vector<std::string> calls;
    // The step fails with this errno value, once per entry (every time when `always`).
    std::map<std::string, std::vector<int>> failures;
    std::set<std::string> alwaysFail;
    int alwaysErrno = EIO;
    std::set<int32_t> runningProcesses;
    std::map<std::string, int64_t> ageOfFile;  // by file name; others are 0 seconds old
    int32_t processId = 777001;

    int Inspect(const std::filesystem::path& path, Kind& kind) override {
        if (const int err = Step("inspect", path)) {
            return err;
        }
        return Real().Inspect(path, kind);
    }
    int Read(const std::filesystem::path& path, size_t limit, std::string& text) override {
        if (const int err = Step("read", path)) {
            return err;
        }
        return Real().Read(path, limit, text);
    }
    int MakeFolder(const std::filesystem::path& folder) override {
        if (const int err = Step("make-folder", {})) {
            return err;
        }
        return Real().MakeFolder(folder);
    }
    int Create(const std::filesystem::path& path, int& handle) override {
        if (const int err = Step("create", path)) {
            return err;
        }
        return Real().Create(path, handle);
    }
    int Write(int handle, std::string_view data) override {
        if (const int err = Step("write", {})) {
            return err;
        }
        return Real().Write(handle, data);
    }
    int Flush(int handle) override {
        if (const int err = Step("flush", {})) {
            return err;
        }
        return Real().Flush(handle);
    }
    int Close(int handle) override {
        // A failed close still releases the descriptor, as close(2) does.
        const int err = Step("close", {});
        const int real = Real().Close(handle);
        return err != 0 ? err : real;
    }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (const int err = Step("rename", from, to)) {
            return err;
        }
        return Real().Rename(from, to);
    }
    int MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (const int err = Step("move-no-replace", from, to)) {
            return err;
        }
        return Real().MoveNoReplace(from, to);
    }
    int Remove(const std::filesystem::path& path) override {
        if (const int err = Step("remove", path)) {
            return err;
        }
        return Real().Remove(path);
    }
    int FlushFolder(const std::filesystem::path& folder) override {
        if (const int err = Step("flush-folder", {})) {
            return err;
        }
        return Real().FlushFolder(folder);
    }
    std::vector<std::string> List(const std::filesystem::path& folder) override {
        return Real().List(folder);
    }
    std::optional<int64_t> SecondsSinceChange(const std::filesystem::path& path) override {
        auto it = ageOfFile.find(path.filename().string());
        return it == ageOfFile.end() ? 0 : it->second;
    }
    int32_t ProcessId() override { return processId; }
    bool ProcessRunning(int32_t pid) override { return runningProcesses.contains(pid); }

  private:
    static SettingsFiles& Real() { return SettingsFiles::System(); }

    int Step(const std::string& name, const std::filesystem::path& a,
             const std::filesystem::path& b = {}) {
        std::string call = name;
        for (const std::filesystem::path* p : {&a, &b}) {
            if (!p->empty()) {
                call += " " + p->filename().string();
            }
        }
        calls.push_back(call);
        if (alwaysFail.contains(name)) {
            return alwaysErrno;
        }
        auto it = failures.find(name);
        if (it == failures.end() || it->second.empty()) {
            return 0;
        }
        const int err = it->second.front();
        it->second.erase(it->second.begin());
        return err;
    }
};

}  // namespace slotwise::test
