#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Log.h"
#include "core/Types.h"
#include "progress/BuildSettings.h"

namespace slotwise {

class SettingsStore;
struct CommonServices;

namespace engine {
class Engine;
class Object;
class Template;
}  // namespace engine

// The level that a completion recorded, as 0-based indices (the player sees both plus one).
struct SolvedLevel {
    int32_t pack = 0;
    int32_t level = 0;
    friend bool operator==(const SolvedLevel&, const SolvedLevel&) = default;
};

// The game's fixed numbers, keys and colours, and every read and write of stored progress and
// coins. It owns no progress of its own: every read goes to the settings store and every write is
// saved at once, so a solved level, a hint or a reward survives the process being killed right
// after it. Writes that belong together (a completion, a paid reward) are made inside one
// SettingsBatch, so that they land in one save.
//
// Stored values are read as they are, even when a hand-edited file holds a pack or level out of
// range; whatever needs a valid index checks it with IsValidPack / IsPlayableLevel first.
class Common {
  public:
    Common() = delete;

    // What the two-button dialog's OK button does.
    enum class AlertKind : int32_t { Hint = 0, MoreCoin = 1, HowToPlay = 2 };

    // ---- Layout -------------------------------------------------------------------------------
    // Lengths in design pixels belong to a portrait layout this high and are scaled by
    // screen height / DESIGN_SCR_HEIGHT.
    static constexpr float DESIGN_SCR_HEIGHT = 1334.0f;
    static constexpr float BOTTOM_BAR_HEIGHT = 72.0f;  // design pixels kept below the board
    static constexpr float SCR_VIEW_HEIGHT = 256.0f;   // design pixels: the sequence panel
    // Panel units. Frames and buttons grow by WIDTH_STEP for every digit beyond three.
    static constexpr float SCR_VIEW_WIDTH_3NUMS = 100.0f;
    static constexpr float FRAME_HEIGHT = 240.0f;
    static constexpr int32_t CellSize_W_3NUMS = 80;
    static constexpr int32_t CellSize_H = 50;
    static constexpr int32_t WIDTH_STEP = 20;
    static constexpr int32_t MAX_ROW_PER_FRAME = 4;  // sequences in one panel frame
    static constexpr float CELL_R = 0.94f;           // cell view size over cell pitch
    static constexpr int32_t Z_ORDER = 10;           // cell views; the board background is 2 below

    // ---- Progress and coins -------------------------------------------------------------------
    // Levels in each pack; the array's length is the number of packs.
    static constexpr std::array<int32_t, 7> maxLevels = {250, 250, 250, 250, 250, 250, 250};
    static constexpr std::string_view KEY_TOTAL_COIN = "TOTAL_COIN";
    static constexpr std::string_view KEY_CURR_PACK = "CURRENT_PACK";
    static constexpr std::string_view KEY_REWARD_COUNT = "REWARD_COUNT";
    // The player's switches in the settings panel: missing or 0 is on, anything else off.
    static constexpr std::string_view KEY_SOUND_OFF = "SOUND_OFF";
    static constexpr std::string_view KEY_VIBRATION_OFF = "VIBRATION_OFF";
    // Set once the first level's guide has been shown (or skipped).
    static constexpr std::string_view KEY_GUIDE_SHOWN = "GUIDE_SHOWN";
    static constexpr int32_t COIN_REWARD = 400;    // one finished rewarded video
    static constexpr int32_t COIN_PER_HINT = 150;  // one revealed cell
    static constexpr int32_t COIN_BONUS = 5;       // every solved level

    // The store page address, opened by the rate button. A setting of the build: empty until
    // LoadBuildSettings sets it.
    static inline std::string androidURL;

    // ---- Palette ------------------------------------------------------------------------------
    static constexpr Rgba dashNormalColor{0, 0, 0, 255};
    static constexpr Rgba dashHighLightColor{0, 0, 0, 255};
    static constexpr Rgba txtNormalColor{255, 255, 255, 255};
    static constexpr Rgba txtHighLightColor{0, 0, 0, 255};
    static constexpr Rgba bgNormalColor{255, 255, 255, 64};
    static constexpr Rgba bgHighLightColor{255, 255, 255, 192};
    static constexpr Rgba exposingColor{0, 0, 255, 255};  // cells shown from the start
    static constexpr Rgba hintColor{255, 0, 0, 255};      // cells revealed by a hint
    static constexpr Rgba txtSelectedColor{13, 255, 0, 255};
    static constexpr Rgba blackColor{0, 0, 0, 255};
    static constexpr Rgba whiteColor{255, 255, 255, 255};

    // ---- Set-up by the app --------------------------------------------------------------------
    // The store every operation below reads and writes; set once at start-up. Without one, reads
    // give the defaults of a fresh install and writes do nothing.
    static void UseStore(SettingsStore* store);
    static SettingsStore* Store();
    // What the sound, ad, store-page and InstGO entry points below forward to; set once at
    // start-up (progress/CommonServices.h). Without them those entry points do nothing.
    static void UseServices(const CommonServices& services);
    // Where Common's own diagnostics go (a completion it refused, a build setting it rejected).
    // Without one they are dropped.
    static void UseLog(LogSink* log);
    // Parses the text of the build settings file and takes `androidURL` from it: only an http or
    // https address without blanks, quotes or control characters is taken, anything else is
    // logged and leaves `androidURL` empty (the rate button then opens nothing). Returns all the
    // settings, for the ad controllers.
    static BuildSettings LoadBuildSettings(std::string_view text, LogSink& log);
    static BuildSettings LoadBuildSettings(const BuildSettings& settings, LogSink& log);

    // ---- Stored progress ----------------------------------------------------------------------
    // The stored value, or 0 when the key is missing.
    static int32_t GetInt(std::string_view key);
    // Stores the value, then saves the store.
    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetCurrPack();
    static void SetCurrPack(int32_t pack);
    // "PACK_<pack>_LEVEL"; without an argument, the key of the current pack.
    static std::string GetLevelKeyStr(int32_t pack);
    static std::string GetLevelKeyStr();
    // The level pointer of the pack that is current right now.
    static int32_t GetCurrLevel();
    static void SetCurrLevel(int32_t level);
    // Levels of the pack solved so far.
    static int32_t GetDoneLevel(int32_t pack);
    // "PACK_<pack>_COMPLETED".
    static std::string GetPackCompletedStr(int32_t pack);
    // True when the completed key exists and holds anything but 0.
    static bool WasThisPackCompleted(int32_t pack);
    static void SetThisPackCompleted(int32_t pack);

    // The player's switches, read on every use.
    static bool SoundOn() { return GetInt(KEY_SOUND_OFF) == 0; }
    static bool VibrationOn() { return GetInt(KEY_VIBRATION_OFF) == 0; }
    // A short pulse of the phone's vibration, where the player left it on: a placement, a
    // refusal.
    static void Pulse(int milliseconds);

    // The number the player sees for a 0-based pack or level index: the index plus one, counted
    // in 64 bits so that a hand-edited 2147483647 shows as 2147483648 instead of overflowing.
    static std::string PlayerNumber(int32_t index);

    // 0 to 6.
    static constexpr bool IsValidPack(int32_t pack) {
        return pack >= 0 && pack < static_cast<int32_t>(maxLevels.size());
    }
    // A level that exists: a valid pack, and 0 <= level < maxLevels[pack].
    static constexpr bool IsPlayableLevel(int32_t pack, int32_t level) {
        return IsValidPack(pack) && level >= 0 && level < maxLevels[static_cast<size_t>(pack)];
    }

    // Records that the current level was solved, in this order: mark the pack completed when it
    // was the pack's last level, move the pack's level pointer on by one, credit COIN_BONUS. The
    // three writes land in one save (a SettingsBatch). Returns the solved level, for the
    // level-complete text. When the stored pack and level do not name a playable level (a
    // hand-edited file), nothing is stored, a line is logged and the result is empty.
    static std::optional<SolvedLevel> CompleteCurrentLevel();
    // Counts one finished rewarded video: stores the counter plus one (1 when missing) and saves.
    // Returns the new count.
    static int32_t CountReward();
    // Changes the coin balance by `delta` and saves; returns the new balance. The sum stops at
    // the ends of the 32-bit range instead of wrapping around.
    static int32_t AddCoins(int32_t delta);

    // ---- Sounds, ads and store page -----------------------------------------------------------
    // One interface for every caller; each forwards to the service that UseServices registered.
    static void ClickSound();
    static void CellTouchSound();
    static void TxtTouchSound();
    // The cues beside them: an answer refused, a hint's reveal, coins arriving, a solved level
    // and a finished pack.
    static void RefusedSound();
    static void HintSound();
    static void CoinsSound();
    static void LevelDoneSound();
    static void PackDoneSound();
    static void CreateAds();
    static void ShowAds();
    static void ShowBanner();
    static void HideBanner();
    static void CheckRewards();
    static void CallReward();
    static void RewardSuccess();
    static void RewardFail();
    // Opens the store page, `androidURL`; nothing while it is empty.
    static void Rate();

    // Makes an object from a sprite template at the world point (x, y), scaled so that its sprite
    // is drawn `size` screen pixels wide, with the given sprite sort order.
    static engine::Object& InstGO(engine::Engine& engine, const engine::Template& recipe, float x,
                                  float y, float size, int32_t order);
};

}  // namespace slotwise
