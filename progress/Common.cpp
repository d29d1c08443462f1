#include "progress/Common.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>

#include "core/Rules.h"
#include "progress/CommonServices.h"
#include "progress/SettingsStore.h"

namespace slotwise {

// The puzzle rules keep their own copies of these; the two must never drift apart.
static_assert(Common::MAX_ROW_PER_FRAME == MAX_ROW_PER_FRAME);
static_assert(Common::COIN_PER_HINT == COIN_PER_HINT);
static_assert(Common::hintColor == HINT_COLOR);

namespace {

SettingsStore* gStore = nullptr;
LogSink* gLog = nullptr;
CommonServices gServices;
// Keys whose stored value below zero has been reported: once per key and store is enough.
std::set<std::string, std::less<>> gWarnedNegative;

void LogLine(LogLevel level, const std::string& line) {
    if (gLog != nullptr) {
        gLog->Write(level, line);
    }
}

int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (sum < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(sum);
}

// The address is handed to the platform's URL opener; a value that is not a plain web address
// could make it do something else entirely.
bool IsSafeWebAddress(std::string_view url) {
    const bool https = url.starts_with("https://");
    if (!https && !url.starts_with("http://")) {
        return false;
    }
    if (url.size() <= (https ? 8u : 7u)) {
        return false;
    }
    for (char ch : url) {
        const unsigned char byte = static_cast<unsigned char>(ch);
        if (byte <= 0x20 || byte >= 0x7F || ch == '"' || ch == '\'' || ch == '\\' || ch == '`' ||
            ch == '<' || ch == '>') {
            return false;
        }
    }
    return true;
}

}  // namespace

void Common::UseStore(SettingsStore* store) {
    gStore = store;
    gWarnedNegative.clear();
}

SettingsStore* Common::Store() {
    return gStore;
}

void Common::UseLog(LogSink* log) {
    gLog = log;
}

BuildSettings Common::LoadBuildSettings(std::string_view text, LogSink& log) {
    return LoadBuildSettings(BuildSettings::Parse(text, log), log);
}

BuildSettings Common::LoadBuildSettings(const BuildSettings& settings, LogSink& log) {
    const std::string url = settings.Get(BuildSettings::ANDROID_URL);
    if (IsSafeWebAddress(url)) {
        androidURL = url;
    } else {
        androidURL.clear();
        if (settings.Has(BuildSettings::ANDROID_URL)) {
            log.Write(LogLevel::Warning,
                      "Build settings: ANDROID_URL is not an http or https address; the rate "
                      "button will open nothing");
        }
    }
    return settings;
}

int32_t Common::GetInt(std::string_view key) {
    if (gStore == nullptr || !gStore->HasKey(key)) {
        return 0;
    }
    // Every value the game stores counts something and starts at 0: one below zero was edited
    // or damaged, and reading it as it is would name no level or pack at all.
    const int32_t value = gStore->GetInt(key);
    if (value < 0) {
        if (gWarnedNegative.emplace(key).second) {
            LogLine(LogLevel::Warning, "Stored " + std::string(key) + " is " +
                                           std::to_string(value) +
                                           ", below zero: read as 0 (the stored value is kept)");
        }
        return 0;
    }
    return value;
}

void Common::SetInt(std::string_view key, int32_t value) {
    if (gStore == nullptr) {
        return;
    }
    gStore->SetInt(key, value);
    // A failed save has already been logged by the store; the value stays in memory and the
    // next save tries again.
    gStore->Save();
}

int32_t Common::GetCurrPack() {
    return GetInt(KEY_CURR_PACK);
}

void Common::SetCurrPack(int32_t pack) {
    SetInt(KEY_CURR_PACK, pack);
}

std::string Common::GetLevelKeyStr(int32_t pack) {
    return "PACK_" + std::to_string(pack) + "_LEVEL";
}

std::string Common::GetLevelKeyStr() {
    return GetLevelKeyStr(GetCurrPack());
}

int32_t Common::GetCurrLevel() {
    return GetInt(GetLevelKeyStr());
}

void Common::SetCurrLevel(int32_t level) {
    SetInt(GetLevelKeyStr(), level);
}

int32_t Common::GetDoneLevel(int32_t pack) {
    return GetInt(GetLevelKeyStr(pack));
}

std::string Common::PlayerNumber(int32_t index) {
    return std::to_string(static_cast<int64_t>(index) + 1);
}

std::string Common::GetPackCompletedStr(int32_t pack) {
    return "PACK_" + std::to_string(pack) + "_COMPLETED";
}

bool Common::WasThisPackCompleted(int32_t pack) {
    const std::string key = GetPackCompletedStr(pack);
    return gStore != nullptr && gStore->HasKey(key) && gStore->GetInt(key) != 0;
}

void Common::SetThisPackCompleted(int32_t pack) {
    SetInt(GetPackCompletedStr(pack), 1);
}

std::optional<SolvedLevel> Common::CompleteCurrentLevel() {
    const int32_t level = GetCurrLevel();
    const int32_t pack = GetCurrPack();
    if (!IsPlayableLevel(pack, level)) {
        // Such a level cannot have been opened; recording it would credit coins for nothing and
        // push a level pointer further out of range.
        LogLine(LogLevel::Error, "Level completion ignored: stored pack " + std::to_string(pack) +
                                     ", level " + std::to_string(level) + " is no such level");
        return std::nullopt;
    }
    // A crash can keep all of the completion or none of it, never a moved pointer without its
    // bonus.
    SettingsBatch batch(gStore);
    if (maxLevels[static_cast<size_t>(pack)] == level + 1) {
        SetThisPackCompleted(pack);
    }
    SetCurrLevel(level + 1);
    AddCoins(COIN_BONUS);
    return SolvedLevel{pack, level};
}

int32_t Common::CountReward() {
    const int32_t count = SaturatingAdd(GetInt(KEY_REWARD_COUNT), 1);
    SetInt(KEY_REWARD_COUNT, count);
    return count;
}

int32_t Common::AddCoins(int32_t delta) {
    const int32_t balance = SaturatingAdd(GetInt(KEY_TOTAL_COIN), delta);
    SetInt(KEY_TOTAL_COIN, balance);
    return balance;
}

// ---- The entry points that forward to the registered services --------------------------------

void Common::UseServices(const CommonServices& services) {
    gServices = services;
}

namespace {

template <typename Service, typename Call>
void Forward(Service* service, Call call) {
    if (service != nullptr) {
        call(*service);
    }
}

}  // namespace

void Common::ClickSound() {
    Forward(gServices.sounds, [](SoundService& s) { s.Click(); });
}
void Common::CellTouchSound() {
    Forward(gServices.sounds, [](SoundService& s) { s.CellTouch(); });
}
void Common::TxtTouchSound() {
    Forward(gServices.sounds, [](SoundService& s) { s.TxtTouch(); });
}
void Common::RefusedSound() {
    Forward(gServices.sounds, [](SoundService& s) { s.Refused(); });
}
void Common::HintSound() {
    Forward(gServices.sounds, [](SoundService& s) { s.Hint(); });
}
void Common::CoinsSound() {
    Forward(gServices.sounds, [](SoundService& s) { s.Coins(); });
}
void Common::LevelDoneSound() {
    Forward(gServices.sounds, [](SoundService& s) { s.LevelDone(); });
}
void Common::PackDoneSound() {
    Forward(gServices.sounds, [](SoundService& s) { s.PackDone(); });
}
void Common::Pulse(int milliseconds) {
    Forward(gServices.sounds, [milliseconds](SoundService& s) { s.Pulse(milliseconds); });
}

void Common::CreateAds() {
    Forward(gServices.ads, [](AdService& s) { s.CreateAds(); });
}
void Common::ShowAds() {
    Forward(gServices.ads, [](AdService& s) { s.ShowAds(); });
}
void Common::ShowBanner() {
    Forward(gServices.ads, [](AdService& s) { s.ShowBanner(); });
}
void Common::HideBanner() {
    Forward(gServices.ads, [](AdService& s) { s.HideBanner(); });
}
void Common::CheckRewards() {
    Forward(gServices.ads, [](AdService& s) { s.CheckRewards(); });
}
void Common::CallReward() {
    Forward(gServices.ads, [](AdService& s) { s.CallReward(); });
}
void Common::RewardSuccess() {
    Forward(gServices.ads, [](AdService& s) { s.RewardSuccess(); });
}
void Common::RewardFail() {
    Forward(gServices.ads, [](AdService& s) { s.RewardFail(); });
}

void Common::Rate() {
    if (androidURL.empty()) {
        return;
    }
    Forward(gServices.storePage, [](StorePage& s) { s.Open(androidURL); });
}

engine::Object& Common::InstGO(engine::Engine& engine, const engine::Template& recipe, float x,
                               float y, float size, int32_t order) {
    if (gServices.objects == nullptr) {
        LogLine(LogLevel::Error, "Common::InstGO: no object maker is registered");
        std::fputs("Common::InstGO: no object maker is registered\n", stderr);
        std::abort();
    }
    return gServices.objects->InstGO(engine, recipe, x, y, size, order);
}

}  // namespace slotwise
