// Feeds arbitrary bytes to the settings file parser. Besides the sanitizers, it checks what the
// store relies on: a refused file yields nothing, every key read can be written back, and what is
// written back (the entries and the skipped lines) reads again as the same entries and the same
// skipped lines.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "progress/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const slotwise::SettingsParse parse = slotwise::ParseSettingsText(text);
    if (!parse.wholeFileOk) {
        if (!parse.entries.empty() || !parse.warnings.empty() || !parse.keptLines.empty() ||
            parse.fileProblem.empty()) {
            std::abort();
        }
        return 0;
    }
    for (const auto& [key, value] : parse.entries) {
        if (!slotwise::IsValidSettingsKey(key)) {
            std::abort();
        }
    }
    const slotwise::SettingsParse again =
        slotwise::ParseSettingsText(slotwise::FormatSettingsText(parse.entries, parse.keptLines));
    if (!again.wholeFileOk || again.entries != parse.entries ||
        again.keptLines != parse.keptLines || again.warnings.size() != parse.keptLines.size()) {
        std::abort();
    }
    return 0;
}
