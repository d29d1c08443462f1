#include <emscripten.h>

#include <functional>
#include <optional>
#include <string>

#include "app/Platform.h"
#include "engine/web/WebPage.h"
#include "progress/NotifyingSettingsStore.h"
#include "ui/GoBack.h"

namespace slotwise::app {

namespace {

engine::Engine* runningEngine = nullptr;
// Runs when the browser's storage refused a copy of the saved settings.
std::function<void()> storageRefused;

// An object's box on screen in pixels from the top-left: its interface rectangle, else its
// collider's or sprite's bounds.
std::optional<engine::Rect> ScreenBox(engine::Engine& engine, engine::Object& object) {
    engine::Rect r;
    if (object.Ui() != nullptr) {
        r = object.Ui()->ScreenRect();
    } else {
        engine::Rect world;
        if (const auto* box = object.Get<engine::BoxCollider>()) {
            world = box->WorldBounds();
        } else if (const auto* sprite = object.Get<engine::Sprite>()) {
            world = sprite->WorldBounds();
        } else {
            return std::nullopt;
        }
        const engine::Camera& camera = engine.MainCamera();
        const engine::Vec2 low = camera.WorldToScreen({world.x, world.y});
        const engine::Vec2 high =
            camera.WorldToScreen({world.x + world.width, world.y + world.height});
        r = {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    r.y = static_cast<float>(engine.ScreenHeight()) - (r.y + r.height);
    return r;
}

const char* BoxJson(const std::optional<engine::Rect>& box) {
    static std::string out;
    out = box ? nlohmann::json{{"x", box->x},
                               {"y", box->y},
                               {"width", box->width},
                               {"height", box->height}}
                    .dump()
              : std::string("null");
    return out.c_str();
}

}  // namespace

engine::CommandLine ReadCommandLine(int, const char* const*) {
    engine::web::MarkMoment("slotwise-main");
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

std::unique_ptr<SettingsStore> KeepStore(std::unique_ptr<SettingsStore> store,
                                         std::function<void()> saveFailed) {
    storageRefused = saveFailed;
    return std::make_unique<NotifyingSettingsStore>(
        std::move(store), engine::web::CopyPreferencesToStorage, std::move(saveFailed));
}

int RunGame(engine::Engine& engine, std::string_view firstScene) {
    runningEngine = &engine;
    engine::web::MarkMoment("slotwise-open");
    engine::Scenes& scenes = engine.GetScenes();
    scenes.Load(firstScene);
    scenes.ApplyLoad();
    engine::web::MarkMoment("slotwise-title-built");
    engine::web::RunInFrameCallbacks([&engine, first = true, scene = std::string()]() mutable {
        const bool running = engine.Loop().Step();
        if (first) {
            first = false;
            engine::web::FirstFrameDrawn();
        }
        if (engine.CurrentScene() != scene) {
            scene = engine.CurrentScene();
            engine::web::SceneShown(scene);
        }
        return running;
    });
}

}  // namespace slotwise::app

// The page's window onto the running game, for tests and for a developer at the console.
extern "C" {

// The state dump as JSON text.
EMSCRIPTEN_KEEPALIVE const char* slotwise_state_dump() {
    static std::string text;
    slotwise::engine::Engine* engine = slotwise::app::runningEngine;
    text = engine != nullptr ? engine->StateDump().dump() : std::string("null");
    return text.c_str();
}

// Runs script text with the commands of a headless run's --script, on the game clock: its waits
// take no real time. 0 when every command ran and every expect held (messages go to the console).
EMSCRIPTEN_KEEPALIVE int slotwise_run_script(const char* text) {
    slotwise::engine::Engine* engine = slotwise::app::runningEngine;
    if (engine == nullptr || text == nullptr) {
        return 2;
    }
    return engine->Loop().RunScripted(
        [engine, text] { return engine->RunScriptText(text, "page script"); });
}

// The page tells the game that the browser's storage refused a copy of the settings (it keeps
// them in memory and copies again at the next save and when the page is hidden).
EMSCRIPTEN_KEEPALIVE void slotwise_storage_refused() {
    if (slotwise::app::storageRefused) {
        slotwise::app::storageRefused();
    }
}

// The box of the first shown object of that name, in screen pixels from the top-left
// ({"x","y","width","height"}), or null.
EMSCRIPTEN_KEEPALIVE const char* slotwise_object_rect(const char* name) {
    slotwise::engine::Engine* engine = slotwise::app::runningEngine;
    slotwise::engine::Object* object =
        engine != nullptr && name != nullptr ? engine->FindShownObject(name) : nullptr;
    return slotwise::app::BoxJson(object != nullptr ? slotwise::app::ScreenBox(*engine, *object)
                                                    : std::nullopt);
}

// The page's canvas now has width x height device pixels (a turned phone, a resized page, a
// split window): the open screen is laid out again for it.
EMSCRIPTEN_KEEPALIVE void slotwise_page_resized(int width, int height) {
    slotwise::engine::Engine* engine = slotwise::app::runningEngine;
    if (engine != nullptr && width > 0 && height > 0) {
        engine->GetDevice().RequestWindowSize(width, height);
    }
}

// The page was hidden (0) or shown again (1): the frames stop while it is hidden, and the game
// clock goes on from where it stopped, not from the time away.
EMSCRIPTEN_KEEPALIVE void slotwise_page_visible(int visible) {
    slotwise::engine::Engine* engine = slotwise::app::runningEngine;
    if (engine == nullptr) {
        return;
    }
    slotwise::engine::web::PauseFrames(visible == 0);
    // Motion at rest stands still while nobody sees it.
    engine->GetDevice().SetWindowHidden(visible == 0);
    if (visible != 0) {
        engine->Loop().ResetRealClock();
        engine->MarkChanged();
    }
}

// The system's back (the page turns history into it): 1 when the game went back a step (or an
// ad holds the screen), 0 on the title screen, where there is nothing left to go back to.
EMSCRIPTEN_KEEPALIVE int slotwise_back() {
    slotwise::engine::Engine* engine = slotwise::app::runningEngine;
    return engine != nullptr && slotwise::GoBack(*engine) ? 1 : 0;
}

// The same for the first shown label that reads exactly this text.
EMSCRIPTEN_KEEPALIVE const char* slotwise_text_rect(const char* text) {
    slotwise::engine::Engine* engine = slotwise::app::runningEngine;
    if (engine == nullptr || text == nullptr) {
        return slotwise::app::BoxJson(std::nullopt);
    }
    for (slotwise::engine::Object* object : engine->AllObjects()) {
        const auto* label = object->Get<slotwise::engine::Label>();
        if (label != nullptr && label->Text() == text && object->IsShownInTree()) {
            return slotwise::app::BoxJson(slotwise::app::ScreenBox(*engine, *object));
        }
    }
    return slotwise::app::BoxJson(std::nullopt);
}

}  // extern "C"
