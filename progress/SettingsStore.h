#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Log.h"

namespace slotwise {

// Stored keys and their values, in key order (the order the file is written in).
using SettingsMap = std::map<std::string, int32_t, std::less<>>;

// The persistent key-value store the game keeps its progress in. Values are 32-bit integers; no
// key is ever deleted. Absence is the caller's default, not an error.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // The stored value, or 0 when the key is missing.
    virtual int32_t GetInt(std::string_view key) const = 0;
    // Changes the value in memory only; Save makes it durable.
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    // Makes every change durable before it returns. False when it could not: the values stay in
    // memory and the next Save tries again.
    virtual bool Save() = 0;
    // Every stored entry in key order, for the game's state dump.
    virtual std::vector<std::pair<std::string, int32_t>> Entries() const = 0;
};

// A store that lives in memory only: for tests and for running without a preferences folder.
class MemorySettingsStore : public SettingsStore {
  public:
    MemorySettingsStore() = default;
    explicit MemorySettingsStore(SettingsMap values) : values_(std::move(values)) {}

    bool HasKey(std::string_view key) const override;
    int32_t GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int32_t value) override;
    bool Save() override;
    std::vector<std::pair<std::string, int32_t>> Entries() const override;

    const SettingsMap& Values() const { return values_; }
    int32_t SaveCount() const { return saveCount_; }

  private:
    SettingsMap values_;
    int32_t saveCount_ = 0;
};

// Keys are ASCII letters, digits, '_', '.' and '-', at most this long. Anything else could not be
// written back as one unambiguous `KEY=VALUE` line.
inline constexpr size_t MAX_SETTINGS_KEY_LENGTH = 128;
bool IsValidSettingsKey(std::string_view key);

// A settings file bigger than this is not ours: it is refused as a whole instead of read.
inline constexpr size_t MAX_SETTINGS_FILE_BYTES = 1 << 20;

// The result of reading the text of a settings file.
//
// The file is refused as a whole (`wholeFileOk` false, no entries) when it cannot be something we
// or a text editor wrote, so no line of it can be trusted:
//   - it is larger than MAX_SETTINGS_FILE_BYTES;
//   - it is not valid UTF-8;
//   - it holds a NUL or any other control byte except tab, line feed, and a carriage return
//     directly before a line feed (binary junk);
//   - it is not empty and its last byte is not a line feed (a torn write).
// Otherwise it is read line by line (after a leading UTF-8 byte order mark). Blank lines and lines
// starting with '#' are ignored; blanks around the key and the value are allowed. A single line is
// skipped with a warning, keeping all others, when it has no '=', its key is not valid
// (IsValidSettingsKey), its value is not a decimal 32-bit integer (optional '-', digits only), or
// its key already appeared earlier (the first one is kept).
struct SettingsParse {
    bool wholeFileOk = true;
    std::string fileProblem;            // why the file was refused, when it was
    SettingsMap entries;                // the lines that were kept
    std::vector<std::string> warnings;  // one per skipped line: "line <n>: <why>: '<excerpt>'"
};

SettingsParse ParseSettingsText(std::string_view text);

// One `KEY=VALUE` line per entry, in key order, each ending in a line feed. Keys must be valid.
std::string FormatSettingsText(const SettingsMap& entries);

// The store on disk: `settings.txt` in the folder passed in (the game's per-user preferences
// folder). The file is read once, when the store is made; after that memory is the truth and Save
// writes it back.
//
// Save replaces the file atomically: it writes `settings.txt.tmp` in the same folder, flushes it
// to disk, renames it over `settings.txt` and flushes the folder, so a crash or a power cut at any
// instant leaves either the old or the new content. A file that is refused as a whole is moved
// aside as `settings.txt.bad` (kept for the player or a developer to look at) and the store starts
// empty. Nothing is written until something changes: a store that was only read leaves the file as
// it was, byte for byte.
class FileSettingsStore final : public SettingsStore {
  public:
    static constexpr std::string_view FILE_NAME = "settings.txt";
    static constexpr std::string_view TEMP_FILE_NAME = "settings.txt.tmp";
    static constexpr std::string_view BAD_FILE_NAME = "settings.txt.bad";

    FileSettingsStore(std::filesystem::path folder, LogSink& log);

    bool HasKey(std::string_view key) const override;
    int32_t GetInt(std::string_view key) const override;
    // A key that is not valid is refused with an error line (nothing is stored under it).
    void SetInt(std::string_view key, int32_t value) override;
    // Logs an error and returns false when the folder cannot be written.
    bool Save() override;
    std::vector<std::pair<std::string, int32_t>> Entries() const override;

    std::filesystem::path FilePath() const { return folder_ / FILE_NAME; }

  private:
    void Load();
    void MoveAside(const std::string& why);
    bool WriteDurably(const std::string& text, std::string& error) const;

    std::filesystem::path folder_;
    LogSink& log_;
    SettingsMap values_;
    bool dirty_ = false;  // memory holds changes the file does not
};

}  // namespace slotwise
