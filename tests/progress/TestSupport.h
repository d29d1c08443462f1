/*
 * Shared helpers for the progress tests: a log sink that keeps its lines for later checks, a
 * temporary folder that lives as long as its object, and functions that write, read and list files
 * without changing a byte. A test passes the log to the code it runs and then looks through the
 * kept lines.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/Log.h"

namespace slotwise::test {

// Keeps every line written to it.
class RecordingLog : public LogSink {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    void Write(LogLevel level, std::string_view line) override {
        lines.push_back({level, std::string(line)});
    }

    int Count(LogLevel level) const {
        int n = 0;
        for (const Line& line : lines) {
            n += line.level == level ? 1 : 0;
        }
        return n;
    }

    // Level and text must match on the same line. The part may stand anywhere in it, and an empty
    // part matches any line of that level.
    bool Contains(LogLevel level, std::string_view part) const {
        for (const Line& line : lines) {
            if (line.level == level && line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<Line> lines;
};

// A fresh, empty folder for one test, removed with everything in it afterwards.
class TempFolder {
  public:
    TempFolder() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "slotwise-progress-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary folder";
        }
        path_ = pattern;
    }
    ~TempFolder() {
        // With an error code remove_all reports a failed removal instead of throwing, which a
        // destructor must not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in the folder, sorted.
inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // The directory iterator gives names in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace slotwise::test
