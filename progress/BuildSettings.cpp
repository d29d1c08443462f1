/*
 * Turns KEY=VALUE text into a map of strings, logging each problem instead of failing. LoadFile
 * reads a bounded amount of a regular file and hands it to Parse, which tests each line for its
 * separator, key, value and repetition before storing it. Parse then warns about the known keys
 * that are absent. The result owns copies of its strings, so neither the text nor the log has to
 * outlive the call. Get answers a missing key and an empty value alike; Has tells them apart.
 */
#include "progress/BuildSettings.h"

#include <array>
#include <fstream>

#include "progress/TextLines.h"

namespace slotwise {

namespace {

// Serves only the warnings about unknown and missing keys, not what is stored. A key added to the
// class belongs here too, or its line is reported as unknown and its absence goes unnoticed.
constexpr std::array<std::string_view, 6> kKnownKeys = {
    BuildSettings::ANDROID_URL,
    BuildSettings::BANNER_AD_UNIT,
    BuildSettings::INTERSTITIAL_AD_UNIT_0,
    BuildSettings::INTERSTITIAL_AD_UNIT_1,
    BuildSettings::REWARDED_AD_UNIT,
    BuildSettings::SECOND_NETWORK_GAME_ID,
};

bool IsControl(char ch) {
    // Where char is signed, a byte such as 0xC3 is negative and would pass as below 0x20; the cast
    // keeps non-ASCII text out of the control range.
    const unsigned char byte = static_cast<unsigned char>(ch);
    return byte < 0x20 || byte == 0x7F;
}

bool IsValidKey(std::string_view key) {
    // Catches a line such as "=value", whose key is empty; the loop alone would accept it.
    if (key.empty()) {
        return false;
    }
    for (char ch : key) {
        if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_')) {
            return false;
        }
    }
    return true;
}

bool IsKnown(std::string_view key) {
    for (std::string_view known : kKnownKeys) {
        if (key == known) {
            return true;
        }
    }
    return false;
}

}  // namespace

BuildSettings BuildSettings::Parse(std::string_view text, LogSink& log) {
    BuildSettings settings;
    if (text.size() > MAX_FILE_BYTES) {
        log.Write(LogLevel::Error, "Build settings: file larger than " +
                                       std::to_string(MAX_FILE_BYTES) + " bytes; ignored");
        // Emptied rather than returned from, so the warnings for missing known keys below are
        // still written.
        text = {};
    }
    ForEachContentLine(text, [&](size_t lineNumber, std::string_view line) {
        auto skip = [&](const std::string& why) {
            log.Write(LogLevel::Warning, "Build settings: line " + std::to_string(lineNumber) +
                                             ": " + why + ": '" + PrintableExcerpt(line, 60) +
                                             "'; line skipped");
        };
        // Only the first '=' separates, so a value may contain more: "ANDROID_URL=a?b=c" gives
        // "a?b=c".
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            skip("no '='");
            return;
        }
        const std::string_view key = TrimBlanks(line.substr(0, eq));
        const std::string_view value = TrimBlanks(line.substr(eq + 1));
        if (!IsValidKey(key)) {
            skip("not a valid key");
            return;
        }
        // Gathered over the whole value, so a line with several control characters gets one
        // warning.
        bool control = false;
        for (char ch : value) {
            control = control || IsControl(ch);
        }
        if (control) {
            skip("control character in the value");
            return;
        }
        // Tested before the unknown-key warning, so a repeated unknown key is reported as a
        // duplicate only.
        if (settings.values_.contains(key)) {
            skip("duplicate key, keeping the first");
            return;
        }
        // No return here: the entry is still stored below.
        if (!IsKnown(key)) {
            log.Write(LogLevel::Warning, "Build settings: line " + std::to_string(lineNumber) +
                                             ": unknown key " + std::string(key));
        }
        settings.values_.emplace(std::string(key), std::string(value));
    });
    for (std::string_view known : kKnownKeys) {
        // A line "KEY=" counts as present, so an empty value gives no warning.
        if (!settings.Has(known)) {
            log.Write(LogLevel::Warning,
                      "Build settings: no " + std::string(known) + "; it reads as empty");
        }
    }
    return settings;
}

BuildSettings BuildSettings::LoadFile(const std::filesystem::path& path, LogSink& log) {
    std::error_code ec;
    std::ifstream in;
    // Only a regular file: a folder or a device opens but never reads as text.
    if (std::filesystem::is_regular_file(path, ec)) {
        // Binary mode prevents line-end translation, so the size limit applies to the bytes in the
        // file.
        in.open(path, std::ios::binary);
    }
    if (!in.is_open()) {
        log.Write(LogLevel::Error, "Build settings: cannot open " + path.string() +
                                       "; every build setting is empty");
        return BuildSettings();
    }
    // One byte past the limit is enough for Parse to see that the file is too big.
    std::string text(MAX_FILE_BYTES + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail flags on an ordinary read, so only
    // bad() marks a real error.
    if (in.bad()) {
        log.Write(LogLevel::Error, "Build settings: cannot read " + path.string() +
                                       "; every build setting is empty");
        return BuildSettings();
    }
    // Cuts off the unused zero bytes: a 10-byte file leaves 10 characters.
    text.resize(static_cast<size_t>(in.gcount()));
    return Parse(text, log);
}

std::string BuildSettings::Get(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

}  // namespace slotwise
