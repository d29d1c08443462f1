#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace slotwise {

// Spaces and tabs around a key or a value of a settings line carry no meaning.
inline std::string_view TrimBlanks(std::string_view text) {
    auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Outside text as a log line may quote it: printable ASCII only ('?' for anything else), at most
// `limit` characters, "..." when cut.
inline std::string PrintableExcerpt(std::string_view text, size_t limit) {
    std::string out;
    for (size_t i = 0; i < text.size() && i < limit; ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        out += (ch >= 0x20 && ch < 0x7F) ? static_cast<char>(ch) : '?';
    }
    if (text.size() > limit) {
        out += "...";
    }
    return out;
}

// Calls each(lineNumber, line) for every line that is neither blank nor a "#" comment, with
// blanks trimmed. Lines end at a line feed, with or without a carriage return before it; line
// numbers count from 1.
template <typename Each>
void ForEachContentLine(std::string_view text, Each each) {
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        ++lineNumber;
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        const std::string_view line = TrimBlanks(raw);
        if (!line.empty() && line.front() != '#') {
            each(lineNumber, line);
        }
    }
}

}  // namespace slotwise
