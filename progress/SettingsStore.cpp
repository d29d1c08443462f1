#include "progress/SettingsStore.h"

#include <charconv>
#include <optional>
#include <utility>

#include "progress/TextLines.h"

namespace slotwise {

namespace {

// A line as a warning quotes it: short enough for one log line. A line with control bytes or
// broken UTF-8 is quoted through PrintableExcerpt instead, so what reaches here prints as it is.
std::string Excerpt(std::string_view line) {
    constexpr size_t kMax = 60;
    if (line.size() <= kMax) {
        return std::string(line);
    }
    // Cut on a character boundary so the log line stays valid UTF-8.
    size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(line.substr(0, cut)) + "...";
}

// Length of the UTF-8 sequence starting at text[pos], or 0 when it is not a valid one (overlong
// forms, surrogates and code points past U+10FFFF are not valid).
size_t Utf8SequenceLength(std::string_view text, size_t pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    size_t length = 0;
    uint32_t min = 0;
    uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0x80;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (pos + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// Why the text cannot be a settings file at all, or nullopt when it may be read line by line.
// Only a file that cannot be ours as a whole is refused; a stray byte costs only its own line.
std::optional<std::string> WholeFileProblem(std::string_view text) {
    if (text.size() > MAX_SETTINGS_FILE_BYTES) {
        return "larger than " + std::to_string(MAX_SETTINGS_FILE_BYTES) + " bytes";
    }
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') {
        size_t lines = 1;
        for (char ch : text) {
            lines += ch == '\n' ? 1 : 0;
        }
        return "line " + std::to_string(lines) + " has no final line feed (a torn write)";
    }
    return std::nullopt;
}

// Why a line cannot be read as text, or nullopt when it can: it holds a control byte other than
// a tab, or bytes that are not UTF-8 (a NUL, a letter saved in another encoding).
std::optional<std::string> LineByteProblem(std::string_view line) {
    size_t pos = 0;
    while (pos < line.size()) {
        const unsigned char ch = static_cast<unsigned char>(line[pos]);
        if (ch >= 0x80) {
            const size_t length = Utf8SequenceLength(line, pos);
            if (length == 0) {
                return "not valid UTF-8";
            }
            pos += length;
            continue;
        }
        if ((ch < 0x20 && ch != '\t') || ch == 0x7F) {
            return "control byte " + std::to_string(ch);
        }
        ++pos;
    }
    return std::nullopt;
}

// Calls each(lineNumber, rawLine) for every line; a line ends at a line feed, a carriage return
// and line feed, or a carriage return alone. The raw line has no line end.
template <typename Each>
void ForEachRawLine(std::string_view text, Each each) {
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        ++lineNumber;
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        each(lineNumber, text.substr(start, end - start));
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
}

// A decimal 32-bit integer: optional '-', then digits only.
std::optional<int32_t> ParseValue(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

bool IsValidSettingsKey(std::string_view key) {
    if (key.empty() || key.size() > MAX_SETTINGS_KEY_LENGTH) {
        return false;
    }
    for (char ch : key) {
        const bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                        (ch >= '0' && ch <= '9') || ch == '_' || ch == '.' || ch == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

SettingsParse ParseSettingsText(std::string_view text) {
    SettingsParse result;
    if (auto problem = WholeFileProblem(text)) {
        result.wholeFileOk = false;
        result.fileProblem = std::move(*problem);
        return result;
    }
    // A text editor may start the file with a byte order mark; it is not part of the first key.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::map<std::string, size_t, std::less<>> firstLine;
    ForEachRawLine(text, [&](size_t lineNumber, std::string_view raw) {
        auto skip = [&](const std::string& why, const std::string& excerpt) {
            result.warnings.push_back("line " + std::to_string(lineNumber) + ": " + why + ": '" +
                                      excerpt + "'");
            result.keptLines.emplace_back(raw);
        };
        if (auto problem = LineByteProblem(raw)) {
            skip(*problem, PrintableExcerpt(raw, 60));
            return;
        }
        const std::string_view line = TrimBlanks(raw);
        if (line.empty() || line.front() == '#') {
            return;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            skip("no '='", Excerpt(line));
            return;
        }
        const std::string_view key = TrimBlanks(line.substr(0, eq));
        const std::string_view valueText = TrimBlanks(line.substr(eq + 1));
        if (!IsValidSettingsKey(key)) {
            skip("not a valid key", Excerpt(line));
            return;
        }
        const std::optional<int32_t> value = ParseValue(valueText);
        if (!value) {
            skip("value is not a 32-bit integer", Excerpt(line));
            return;
        }
        if (auto seen = firstLine.find(key); seen != firstLine.end()) {
            skip("duplicate key, keeping line " + std::to_string(seen->second), Excerpt(line));
            return;
        }
        firstLine.emplace(std::string(key), lineNumber);
        result.entries.emplace(std::string(key), *value);
    });
    return result;
}

std::string FormatSettingsText(const SettingsMap& entries,
                               const std::vector<std::string>& keptLines) {
    std::string text;
    for (const auto& [key, value] : entries) {
        text += key;
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }
    // A kept line that would open the file with a byte order mark keeps it: the reader drops
    // only the first.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.empty() && !keptLines.empty() && keptLines.front().starts_with(kByteOrderMark)) {
        text += kByteOrderMark;
    }
    for (const std::string& line : keptLines) {
        text += line;
        text += '\n';
    }
    return text;
}

bool SettingsStore::Save() {
    if (batchDepth_ > 0) {
        saveDue_ = true;
        return true;
    }
    return SaveNow();
}

SettingsBatch::SettingsBatch(SettingsStore* store) : store_(store) {
    if (store_ != nullptr) {
        ++store_->batchDepth_;
    }
}

SettingsBatch::~SettingsBatch() {
    End();
}

bool SettingsBatch::End() {
    SettingsStore* store = std::exchange(store_, nullptr);
    if (store == nullptr || --store->batchDepth_ > 0 || !store->saveDue_) {
        return true;
    }
    store->saveDue_ = false;
    return store->SaveNow();
}

bool MemorySettingsStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

int32_t MemorySettingsStore::GetInt(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void MemorySettingsStore::SetInt(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
}

bool MemorySettingsStore::SaveNow() {
    ++saveCount_;
    return true;
}

std::vector<std::pair<std::string, int32_t>> MemorySettingsStore::Entries() const {
    return {values_.begin(), values_.end()};
}

}  // namespace slotwise
