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
#include "progress/SettingsFiles.h"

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
    // memory and the next Save tries again. While a SettingsBatch is open on the store, it only
    // notes that a save is due and returns true; the batch's end saves.
    bool Save();
    // Every stored entry in key order, for the game's state dump.
    virtual std::vector<std::pair<std::string, int32_t>> Entries() const = 0;

  protected:
    // Makes every change durable now.
    virtual bool SaveNow() = 0;

  private:
    friend class SettingsBatch;
    int32_t batchDepth_ = 0;
    bool saveDue_ = false;
};

// Makes the writes of one event land in one atomic save: the level pointer, the pack mark and the
// bonus of one solved level, or the counter and the coins of one paid reward. While a batch is
// open, Save on its store writes nothing; when the outermost open batch ends, one save writes
// every change made meanwhile (none when no Save was asked for). A crash before the end loses the
// whole event, never a part of it. Batches nest; a null store makes a batch that does nothing.
//
//     {
//         SettingsBatch batch(Common::Store());
//         Common::CountReward();
//         Common::AddCoins(Common::COIN_REWARD);
//     }  // one save here
class SettingsBatch {
  public:
    explicit SettingsBatch(SettingsStore* store);
    ~SettingsBatch();
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

    // Ends the batch now, with the result of its save (true when nothing was due, or when an
    // outer batch is still open and will save). Ending twice does nothing more.
    bool End();

  private:
    SettingsStore* store_;
};

// A store that lives in memory only: for tests and for running without a preferences folder.
class MemorySettingsStore : public SettingsStore {
  public:
    MemorySettingsStore() = default;
    explicit MemorySettingsStore(SettingsMap values) : values_(std::move(values)) {}

    bool HasKey(std::string_view key) const override;
    int32_t GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int32_t value) override;
    std::vector<std::pair<std::string, int32_t>> Entries() const override;

    const SettingsMap& Values() const { return values_; }
    int32_t SaveCount() const { return saveCount_; }

  protected:
    bool SaveNow() override;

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
// The file is refused as a whole (`wholeFileOk` false, no entries) only when it cannot be
// something we or a text editor wrote:
//   - it is larger than MAX_SETTINGS_FILE_BYTES;
//   - it is not empty and its last byte ends no line (a torn write).
// Otherwise it is read line by line (after a leading UTF-8 byte order mark); a line ends at a line
// feed, a carriage return and line feed, or a lone carriage return. Blank lines and lines starting
// with '#' are ignored; blanks around the key and the value are allowed. A single line is skipped
// with a warning, keeping all others, when it holds a control byte other than a tab (a NUL) or
// bytes that are not UTF-8 (a letter saved in another encoding), has no '=', its key is not valid
// (IsValidSettingsKey), its value is not a decimal 32-bit integer (optional '-', digits only), or
// its key already appeared earlier (the first one is kept). A skipped line is kept, byte for byte
// without its line end, so that the store writes it back instead of losing what a person wrote.
struct SettingsParse {
    bool wholeFileOk = true;
    std::string fileProblem;             // why the file was refused, when it was
    SettingsMap entries;                 // the lines that were read
    std::vector<std::string> warnings;   // one per skipped line: "line <n>: <why>: '<excerpt>'"
    std::vector<std::string> keptLines;  // the skipped lines, in file order
};

SettingsParse ParseSettingsText(std::string_view text);

// One `KEY=VALUE` line per entry, in key order, then the kept lines as they were; every line ends
// in a line feed. Keys must be valid.
std::string FormatSettingsText(const SettingsMap& entries,
                               const std::vector<std::string>& keptLines = {});

// The store on disk: `settings.txt` in the folder passed in (the game's per-user preferences
// folder). The file is read once, when the store is made; after that memory is the truth and Save
// writes it back.
//
// Save replaces the file atomically: it writes `settings.txt.tmp.<process id>` in the same folder
// (each process its own), flushes it to disk, closes it, renames it over `settings.txt` and
// flushes the folder, so a crash or a power cut at any instant leaves either the old or the new
// content. A failed save keeps the changes marked unsaved, so the next Save writes them again.
// Temporary files that crashed runs left behind (their process is gone, or they are older than
// STALE_TEMP_SECONDS) are removed when the store is made.
//
// Lines of the file that the store skipped (see SettingsParse) are written back after the entries,
// unchanged, at every save.
//
// A file whose content is refused as a whole is moved aside as `settings.txt.bad` (or, when that
// name is taken, `settings.txt.bad.1`, `.2`, ...: an earlier file set aside is never replaced) and
// the store starts empty. A file that is there but cannot be read (no permission, an I/O error)
// is a different thing: its content may be a whole save. It is left where it is, the error is
// logged once, and the run goes on in memory: Save never writes over it and returns false. The
// same holds when a refused file cannot be moved aside.
//
// Nothing is written until something changes: a store that was only read leaves the file as it
// was, byte for byte.
class FileSettingsStore final : public SettingsStore {
  public:
    static constexpr std::string_view FILE_NAME = "settings.txt";
    static constexpr std::string_view TEMP_FILE_PREFIX = "settings.txt.tmp";
    static constexpr std::string_view BAD_FILE_NAME = "settings.txt.bad";
    // Names tried after BAD_FILE_NAME: BAD_FILE_NAME + ".1" up to this.
    static constexpr int32_t MAX_BAD_FILE_NUMBER = 999;
    // A save takes milliseconds: a temporary file this old belongs to no save in progress.
    static constexpr int64_t STALE_TEMP_SECONDS = 600;

    FileSettingsStore(std::filesystem::path folder, LogSink& log,
                      SettingsFiles& files = SettingsFiles::System());

    bool HasKey(std::string_view key) const override;
    int32_t GetInt(std::string_view key) const override;
    // A key that is not valid is refused with an error line (nothing is stored under it).
    void SetInt(std::string_view key, int32_t value) override;
    std::vector<std::pair<std::string, int32_t>> Entries() const override;

    std::filesystem::path FilePath() const { return folder_ / FILE_NAME; }
    // This process's temporary file.
    std::filesystem::path TempFilePath() const;
    // False when the file on disk must not be written over (see above).
    bool CanSave() const { return canSave_; }

  protected:
    // Logs an error and returns false when the folder cannot be written.
    bool SaveNow() override;

  private:
    void Load();
    void MoveAside(const std::string& why);
    void KeepFileAsItIs(const std::string& why);
    void RemoveStaleTempFiles();
    int WriteDurably(const std::string& text, std::string& step) const;

    std::filesystem::path folder_;
    LogSink& log_;
    SettingsFiles& files_;
    SettingsMap values_;
    std::vector<std::string> keptLines_;  // lines of the file it could not read, written back
    bool dirty_ = false;                  // memory holds changes the file does not
    bool canSave_ = true;                 // false: the file must be kept as it is
};

}  // namespace slotwise
