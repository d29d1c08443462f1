#include <emscripten.h>

#include <string>

#include "app/Platform.h"
#include "engine/web/WebPage.h"
#include "progress/NotifyingSettingsStore.h"

namespace slotwise::app {

namespace {

engine::Engine* runningEngine = nullptr;

}  // namespace

engine::CommandLine ReadCommandLine(int, const char* const*) {
    engine::web::SendLogToConsole();
    engine::CommandLine line;
    const engine::web::Viewport viewport = engine::web::PageViewport();
    line.options.screenWidth = viewport.width;
    line.options.screenHeight = viewport.height;
    line.options.dpi = viewport.dpi;
    line.options.prefsDir = engine::web::PreferencesFolder();
    line.options.assetsDir = "/assets";
    return line;
}

std::unique_ptr<SettingsStore> KeepStore(std::unique_ptr<SettingsStore> store) {
    return std::make_unique<NotifyingSettingsStore>(std::move(store),
                                                    engine::web::CopyPreferencesToStorage);
}

int RunGame(engine::Engine& engine, std::string_view firstScene) {
    runningEngine = &engine;
    engine.LoadScene(firstScene);
    engine::web::RunInFrameCallbacks([&engine, first = true]() mutable {
        engine.RunFrames(1);
        if (first) {
            first = false;
            engine::web::FirstFrameDrawn();
        }
        return !engine.QuitRequested();
    });
}

}  // namespace slotwise::app

// The page's window onto the running game, for tests and for a developer at the console: the
// state dump as JSON text, and the script runner (the same commands as a headless run's script).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* slotwise_state_dump() {
    static std::string text;
    text = slotwise::app::runningEngine != nullptr
               ? slotwise::app::runningEngine->StateDump().dump()
               : std::string("null");
    return text.c_str();
}

// The box of the first shown label with exactly this text, in screen pixels from the top-left
// ({"x","y","width","height"}), or null: where a test touches a button it reads.
EMSCRIPTEN_KEEPALIVE const char* slotwise_text_rect(const char* text) {
    static std::string out;
    out = "null";
    slotwise::engine::Engine* engine = slotwise::app::runningEngine;
    if (engine == nullptr || text == nullptr) {
        return out.c_str();
    }
    for (slotwise::engine::Object* object : engine->AllObjects()) {
        const auto* label = object->Get<slotwise::engine::Label>();
        if (label == nullptr || label->Text() != text || !object->IsShownInTree() ||
            object->Ui() == nullptr) {
            continue;
        }
        const slotwise::engine::Rect r = object->Ui()->ScreenRect();
        const float top = static_cast<float>(engine->ScreenHeight()) - (r.y + r.height);
        out =
            nlohmann::json{{"x", r.x}, {"y", top}, {"width", r.width}, {"height", r.height}}.dump();
        break;
    }
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE int slotwise_run_script(const char* text) {
    if (slotwise::app::runningEngine == nullptr || text == nullptr) {
        return 2;
    }
    return slotwise::app::runningEngine->RunScriptText(text, "page script");
}

}  // extern "C"
