#include "ui/ScreensDump.h"

#include <cmath>

#include "engine/Engine.h"

#include "progress/Common.h"
#include "ui/Alert.h"
#include "ui/Alert2.h"
#include "ui/CoinChip.h"
#include "ui/FirstLevelGuide.h"
#include "ui/GameFace.h"
#include "ui/LevelScene.h"
#include "ui/Settings.h"
#include "ui/Success.h"

namespace slotwise {

namespace {

// A label that is not there gives JSON null, which a reader can tell from a label whose text is
// empty.
nlohmann::json Text(const engine::Label* label) {
    return label != nullptr ? nlohmann::json(label->Text()) : nlohmann::json();
}

nlohmann::json Color(Rgba c) {
    return nlohmann::json::array({c.r, c.g, c.b, c.a});
}

// No layer counts as hidden, so callers may pass on what Built() returned without checking it.
bool Shown(const engine::Object* layer) {
    return layer != nullptr && layer->IsShownInTree();
}

// The opacity a dialog was last drawn at, while it opens or closes (1 when it shows whole).
double Alpha(const engine::Object* layer) {
    const auto* transition = layer != nullptr ? layer->Get<engine::ShowTransition>() : nullptr;
    if (transition == nullptr) {
        // A layer without a transition has nothing between hidden and whole, so its opacity is
        // just 1 or 0.
        return Shown(layer) ? 1.0 : 0.0;
    }
    // Three decimals keep the float's noise out of the dump: 0.1f widened to double is
    // 0.100000001..., which becomes 100 after scaling and rounding, then 0.1.
    return std::round(static_cast<double>(transition->Alpha()) * 1000.0) / 1000.0;
}

nlohmann::json Dialogs(const engine::SingleInstance<GameFace>& open) {
    GameFace* face = open.Get();
    // Without a HUD the section is an empty object, so a reader must not count on the dialog keys
    // being there.
    if (face == nullptr) {
        return nlohmann::json::object();
    }
    // A dialog not built yet shows as one built and never opened: hidden, with empty texts.
    auto text = [](const engine::Object* layer, const engine::Label* label) {
        // No layer gives an empty text, while a layer that lacks its controller or label gives
        // null, so the two cases stay apart in the dump.
        return layer == nullptr ? nlohmann::json("") : Text(label);
    };
    nlohmann::json out;
    // The four dialogs go the same way: take the layer, search it for its controller only if it
    // exists, then hand label pointers that may be null to text().
    const engine::Object* alertLayer = face->alertCanvas.Built();
    const Alert* alert = alertLayer ? alertLayer->FindInTree<Alert>() : nullptr;
    out["alertCanvas"] = {{"shown", Shown(alertLayer)},
                          {"alpha", Alpha(alertLayer)},
                          {"content", text(alertLayer, alert ? alert->txtContent : nullptr)}};
    const engine::Object* alert2Layer = face->alertCanvas2.Built();
    const Alert2* alert2 = alert2Layer ? alert2Layer->FindInTree<Alert2>() : nullptr;
    // Reported as the option while the two-button dialog is not built; -1 is kept for a layer that
    // is built but holds no Alert2.
    const int32_t neverOpened = static_cast<int32_t>(Common::AlertKind::Hint);
    out["alertCanvas2"] = {{"shown", Shown(alert2Layer)},
                           {"alpha", Alpha(alert2Layer)},
                           {"title", text(alert2Layer, alert2 ? alert2->txtTitle : nullptr)},
                           {"content", text(alert2Layer, alert2 ? alert2->txtContent : nullptr)},
                           {"option", alert2        ? static_cast<int32_t>(alert2->option)
                                      : alert2Layer ? -1
                                                    : neverOpened}};
    const engine::Object* successLayer = face->successCanvas.Built();
    const Success* success = successLayer ? successLayer->FindInTree<Success>() : nullptr;
    out["successCanvas"] = {
        {"shown", Shown(successLayer)},
        {"alpha", Alpha(successLayer)},
        {"content", text(successLayer, success ? success->txtContent : nullptr)},
        {"coins", text(successLayer, success ? success->txtCoins : nullptr)}};
    const engine::Object* settingsLayer = face->canvasSetting.Built();
    const Settings* settings = settingsLayer ? settingsLayer->FindInTree<Settings>() : nullptr;
    out["canvasSetting"] = {
        {"shown", Shown(settingsLayer)},
        {"alpha", Alpha(settingsLayer)},
        {"balance", text(settingsLayer, settings ? settings->txtTotalCoin : nullptr)}};
    return out;
}

// Walks all the engine's objects and picks those with a PackInfo, so entries follow the engine's
// order, and a screen without any gives an empty array.
nlohmann::json Packs(engine::Engine& engine) {
    nlohmann::json out = nlohmann::json::array();
    for (engine::Object* object : engine.AllObjects()) {
        const PackInfo* info = object->Get<PackInfo>();
        if (info == nullptr) {
            continue;
        }
        // The colour is the progress label's; without that label nullptr turns into JSON null, as
        // Text() does for the text.
        out.push_back({{"name", Text(info->txtPack)},
                       {"text", Text(info->txtLevel)},
                       {"color", info->txtLevel ? Color(info->txtLevel->Color()) : nullptr}});
    }
    return out;
}

}  // namespace

// The callbacks keep references to engine and open, so both must outlive the sections. The HUD
// pointer itself is never kept: it is asked for again inside each callback, and may be null there.
void AddScreensDumpSections(engine::Engine& engine, const engine::SingleInstance<GameFace>& open) {
    engine.AddDumpSection("dialogs", [&open] { return Dialogs(open); });
    engine.AddDumpSection("packs", [&engine] { return Packs(engine); });
    engine.AddDumpSection("balance", [] { return Common::GetInt(Common::KEY_TOTAL_COIN); });
    // The player's switches as stored, and whether the phone offers vibration.
    engine.AddDumpSection("switches", [&engine] {
        return nlohmann::json{{"sound", Common::SoundOn()},
                              {"vibration", Common::VibrationOn()},
                              {"vibrationOffered", engine.GetDevice().CanVibrate()}};
    });
    // The first level's guide: the step it shows, "off" when none.
    engine.AddDumpSection("guide", [&open]() -> nlohmann::json {
        const GameFace* face = open.Get();
        if (face == nullptr || face->guide == nullptr) {
            return "off";
        }
        switch (face->guide->CurrentStep()) {
            case FirstLevelGuide::Step::Cell:
                return "cell";
            case FirstLevelGuide::Step::Answer:
                return "answer";
            case FirstLevelGuide::Step::Done:
                return "done";
            // Leaves the switch for the shared return below, which also answers for a value
            // outside the enum. Without a default label, a compiler can point out a step added
            // later but not handled here.
            case FirstLevelGuide::Step::Off:
                break;
        }
        return "off";
    });
    // The coin chip of the game screen: the balance it shows, the one it counts towards.
    engine.AddDumpSection("coinChip", [&open]() -> nlohmann::json {
        // The return type above has to be spelled out, since nullptr and a braced list have no
        // common type to deduce. Null here means there is no chip, not a balance of zero.
        const GameFace* face = open.Get();
        if (face == nullptr || face->coinChip == nullptr) {
            return nullptr;
        }
        return {{"shown", face->coinChip->Shown()},
                {"target", face->coinChip->Target()},
                {"counting", face->coinChip->Counting()}};
    });
}

}  // namespace slotwise
