#include "ui/GoBack.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "progress/Common.h"
#include "ui/GameFace.h"

namespace slotwise {

namespace {

// Presses the named button below layer as a tap would, when both are shown.
bool PressIn(engine::Object* layer, const std::string& name) {
    if (layer == nullptr || !layer->IsShownInTree()) {
        return false;
    }
    engine::Object* object = layer->FindDescendant(name);
    auto* button = object != nullptr ? object->Get<engine::Button>() : nullptr;
    if (button == nullptr || !object->IsShownInTree() || !button->Interactable()) {
        return false;
    }
    button->Click();
    return true;
}

}  // namespace

bool GoBack(engine::Engine& engine) {
    if (engine::Object* overlay = engine.FindShownObject("adOverlay")) {
        PressIn(overlay, "adClose");
        return true;
    }
    const std::string& scene = engine.CurrentScene();
    if (scene == "GameScene") {
        if (GameFace* face = GameFace::Inst.Get()) {
            // The topmost dialog first: settings opens the others over itself.
            if (PressIn(face->alertCanvas2.Built(), "btnClose") ||
                PressIn(face->alertCanvas.Built(), "btnClose") ||
                PressIn(face->canvasSetting.Built(), "btnClose") ||
                PressIn(face->successCanvas.Built(), "btnHome")) {
                return true;
            }
            if (face->btnBack != nullptr) {
                face->btnBack->Click();
            }
        }
        return true;
    }
    if (scene == "LevelScene") {
        Common::ClickSound();
        engine.LoadScene("StartScene");
        return true;
    }
    return false;
}

void AddBackScriptCommand(engine::Engine& engine) {
    engine.AddScriptCommand(
        "back",
        [&engine](engine::ScriptContext&, const std::vector<std::string>&) {
            GoBack(engine);
            return engine::ScriptTask::Finished("");
        },
        "back", std::vector<engine::ScriptArg>{});
}

}  // namespace slotwise
