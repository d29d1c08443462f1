#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/Log.h"

namespace slotwise {

// Settings of the build, not of the player: the store page address, the ad unit identifiers and
// the second ad network's game identifier. They ship as `assets/build_settings.txt`, one
// `KEY=VALUE` line each (values are strings; blanks around key and value are dropped; blank lines
// and lines starting with '#' are ignored).
//
// A missing or malformed file never stops the game: the problem is logged and the affected values
// read as empty, which the users of each value treat as "not configured".
class BuildSettings {
  public:
    static constexpr std::string_view ANDROID_URL = "ANDROID_URL";
    static constexpr std::string_view BANNER_AD_UNIT = "BANNER_AD_UNIT";
    static constexpr std::string_view INTERSTITIAL_AD_UNIT_0 = "INTERSTITIAL_AD_UNIT_0";
    static constexpr std::string_view INTERSTITIAL_AD_UNIT_1 = "INTERSTITIAL_AD_UNIT_1";
    static constexpr std::string_view REWARDED_AD_UNIT = "REWARDED_AD_UNIT";
    static constexpr std::string_view SECOND_NETWORK_GAME_ID = "SECOND_NETWORK_GAME_ID";

    // A file bigger than this is refused as a whole.
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;

    BuildSettings() = default;

    // Reads the text of the file. A line without '=', with a key that is not upper-case letters,
    // digits and '_', with a control character in its value, or repeating an earlier key is
    // skipped with a warning. Unknown keys are kept, with a warning (most likely a typo). Every
    // known key that is missing gets a warning.
    static BuildSettings Parse(std::string_view text, LogSink& log);
    // Reads the file at `path`; a file that is missing or cannot be read gives empty settings and
    // an error line.
    static BuildSettings LoadFile(const std::filesystem::path& path, LogSink& log);

    bool Has(std::string_view key) const { return values_.contains(key); }
    // The value, or the empty string when the key is missing.
    std::string Get(std::string_view key) const;

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace slotwise
