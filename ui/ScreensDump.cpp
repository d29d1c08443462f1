#include "ui/ScreensDump.h"

#include "progress/Common.h"
#include "ui/Alert.h"
#include "ui/Alert2.h"
#include "ui/GameFace.h"
#include "ui/LevelScene.h"
#include "ui/Settings.h"
#include "ui/Success.h"

namespace slotwise {

namespace {

nlohmann::json Text(const engine::Label* label) {
    return label != nullptr ? nlohmann::json(label->Text()) : nlohmann::json();
}

nlohmann::json Color(Rgba c) {
    return nlohmann::json::array({c.r, c.g, c.b, c.a});
}

bool Shown(const engine::Object* layer) {
    return layer != nullptr && layer->IsShownInTree();
}

nlohmann::json Dialogs() {
    GameFace* face = GameFace::Inst.Get();
    if (face == nullptr) {
        return nlohmann::json::object();
    }
    nlohmann::json out;
    const Alert* alert = face->alertCanvas ? face->alertCanvas->FindInTree<Alert>() : nullptr;
    out["alertCanvas"] = {{"shown", Shown(face->alertCanvas)},
                          {"content", Text(alert ? alert->txtContent : nullptr)}};
    const Alert2* alert2 = face->alertCanvas2 ? face->alertCanvas2->FindInTree<Alert2>() : nullptr;
    out["alertCanvas2"] = {{"shown", Shown(face->alertCanvas2)},
                           {"title", Text(alert2 ? alert2->txtTitle : nullptr)},
                           {"content", Text(alert2 ? alert2->txtContent : nullptr)},
                           {"option", alert2 ? static_cast<int32_t>(alert2->option) : -1}};
    const Success* success =
        face->successCanvas ? face->successCanvas->FindInTree<Success>() : nullptr;
    out["successCanvas"] = {{"shown", Shown(face->successCanvas)},
                            {"content", Text(success ? success->txtContent : nullptr)}};
    const Settings* settings =
        face->canvasSetting ? face->canvasSetting->FindInTree<Settings>() : nullptr;
    out["canvasSetting"] = {{"shown", Shown(face->canvasSetting)},
                            {"balance", Text(settings ? settings->txtTotalCoin : nullptr)}};
    return out;
}

nlohmann::json Packs(engine::Engine& engine) {
    nlohmann::json out = nlohmann::json::array();
    for (engine::Object* object : engine.AllObjects()) {
        const PackInfo* info = object->Get<PackInfo>();
        if (info == nullptr) {
            continue;
        }
        out.push_back({{"name", Text(info->txtPack)},
                       {"text", Text(info->txtLevel)},
                       {"color", info->txtLevel ? Color(info->txtLevel->Color()) : nullptr}});
    }
    return out;
}

}  // namespace

void AddScreensDumpSections(engine::Engine& engine) {
    engine.AddDumpSection("dialogs", [] { return Dialogs(); });
    engine.AddDumpSection("packs", [&engine] { return Packs(engine); });
    engine.AddDumpSection("balance", [] { return Common::GetInt(Common::KEY_TOTAL_COIN); });
}

}  // namespace slotwise
