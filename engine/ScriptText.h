#pragma once

// Reading script text: lines, words, numbers, and the dotted paths and values of expect. Engine
// internal.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace slotwise::engine::detail {

// One command line of a script.
struct ScriptLine {
    int number = 0;  // 1-based line in the file
    std::string text;
    std::vector<std::string> words;
};

// The command lines of a script: blank lines and comment lines (starting with #) left out.
std::vector<ScriptLine> ScriptLines(const std::string& text);
std::string Trim(const std::string& s);
// The text after the first n words of a line, trimmed.
std::string RestAfter(const std::string& line, int n);
// A finite decimal number, the whole text (a leading + allowed).
bool ParseNumber(const std::string& text, double& out);
// A dotted path into the dump: object keys, and array elements by index; nullptr when absent.
const nlohmann::json* Lookup(const nlohmann::json& root, const std::string& path);
// Whether a dump value equals the expected text: numbers within a relative 1e-9, booleans,
// strings (quotes optional), null, or JSON for arrays and objects.
bool Matches(const nlohmann::json& actual, const std::string& expected);

}  // namespace slotwise::engine::detail
