#include "ui/GoBack.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "progress/GameNames.h"

namespace slotwise {

bool GoBack(engine::Engine& engine) {
    // The top-most button marked as the way back gets a tap, as a finger would give it.
    if (engine.GetKeyboard().TapBackButton()) {
        return true;
    }
    // Nothing to tap: an ad plays, or a dialog without a way back holds the game screen.
    return engine.CurrentScene() != scenes::START || engine.FindShownObject("adOverlay") != nullptr;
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
