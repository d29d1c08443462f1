/*
 * Turns script text into numbered command lines, and compares parts of a JSON dump with expected
 * text. ScriptLines trims each raw line, drops the empty and # ones and splits the rest into
 * words, keeping the trimmed text so that RestAfter can cut leading words off it with the inner
 * spacing intact. For a check, Lookup walks a dotted path to a node and Matches compares a node
 * with text, reading numbers through ParseNumber. Nothing is kept between calls, and input that
 * does not fit comes back as false, nullptr or an empty string.
 */
#include "engine/ScriptText.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/Numbers.h"

namespace slotwise::engine::detail {

namespace {

// Every character that separates words, as reading words from a stream sees it.
constexpr const char* SPACE = " \t\r\n\v\f";

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    std::string w;
    while (in >> w) {
        words.push_back(w);
    }
    return words;
}

}  // namespace

std::vector<ScriptLine> ScriptLines(const std::string& text) {
    std::vector<ScriptLine> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before the skip below, so blank and # lines still use up a number.
        ++number;
        const std::string trimmed = Trim(raw);
        if (trimmed.empty() || trimmed.front() == '#') {
            continue;
        }
        std::vector<std::string> words = Words(trimmed);
        if (!words.empty()) {
            lines.push_back({number, trimmed, std::move(words)});
        }
    }
    return lines;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(SPACE);
    if (first == std::string::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(SPACE);
    return s.substr(first, last - first + 1);
}

// Each turn skips the spaces before a word, then the word itself. With n = 2, "set a.b  x  y"
// stops after "a.b" and gives "x  y".
std::string RestAfter(const std::string& line, int n) {
    size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = line.find_first_not_of(SPACE, pos);
        if (pos == std::string::npos) {
            return {};
        }
        pos = line.find_first_of(SPACE, pos);
        if (pos == std::string::npos) {
            return {};
        }
    }
    return Trim(line.substr(pos));
}

bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (*begin == '+') {
        ++begin;
    }
    return ParseFiniteNumber(std::string_view(begin, static_cast<size_t>(end - begin)), out);
}

const nlohmann::json* Lookup(const nlohmann::json& root, const std::string& path) {
    const nlohmann::json* node = &root;
    size_t start = 0;
    // The <= lets an empty last part through: "a." looks for the key "" inside a instead of
    // stopping at a.
    while (start <= path.size()) {
        const size_t dot = path.find('.', start);
        const std::string part =
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (node->is_object()) {
            auto it = node->find(part);
            if (it == node->end()) {
                return nullptr;
            }
            node = &*it;
        } else if (node->is_array()) {
            // Nine digits at most keep std::stoul from throwing on an index out of range.
            if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos ||
                part.size() > 9) {
                return nullptr;
            }
            const size_t index = std::stoul(part);
            if (index >= node->size()) {
                return nullptr;
            }
            node = &(*node)[index];
        } else {
            return nullptr;
        }
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    return node;
}

bool Matches(const nlohmann::json& actual, const std::string& expected) {
    if (actual.is_number()) {
        double want = 0.0;
        if (!ParseNumber(expected, want)) {
            return false;
        }
        const double have = actual.get<double>();
        // The 1.0 makes the tolerance absolute for small values: 0 matches 5e-10, while at 2000000
        // the slack is 0.002.
        return std::fabs(have - want) <= 1e-9 * std::max({1.0, std::fabs(have), std::fabs(want)});
    }
    if (actual.is_boolean()) {
        return (expected == "true" && actual.get<bool>()) ||
               (expected == "false" && !actual.get<bool>());
    }
    if (actual.is_string()) {
        std::string want = expected;
        // The length test keeps a lone quote from counting as both ends.
        if (want.size() >= 2 && want.front() == '"' && want.back() == '"') {
            want = want.substr(1, want.size() - 2);
        }
        return actual.get<std::string>() == want;
    }
    if (actual.is_null()) {
        return expected == "null";
    }
    // With exceptions off, malformed JSON gives a discarded value, which matches nothing.
    const auto parsed = nlohmann::json::parse(expected, nullptr, false);
    return !parsed.is_discarded() && parsed == actual;
}

}  // namespace slotwise::engine::detail
