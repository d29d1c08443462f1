#pragma once

// Internal state of the engine shared by its source files.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/sdl/Backend.h"

namespace slotwise::engine {

namespace detail {
struct UiFrame {
    Rect box;
    Vec2 pivotPoint;
    Vec2 origin;
    Vec2 scale{1.0f, 1.0f};
};
UiFrame CanvasFrame(const Engine& engine);
UiFrame ChildFrame(const UiFrame& parentFrame, const Object& object);
UiFrame ComputeUiFrame(const Object& object);
Rect ToScreen(const UiFrame& f, const Rect& box);
}  // namespace detail

struct Engine::Impl {
    struct PointerEvent {
        PointerAction action;
        Vec2 screen;  // origin bottom-left
    };

    std::vector<std::unique_ptr<Object>> objects;
    std::map<std::string, SceneBuilder, std::less<>> scenes;
    std::optional<std::string> pendingScene;
    std::vector<DelayedAction> delayed;
    std::vector<std::pair<ObjectRef, Component*>> pendingCreate;
    uint64_t nextSerial = 1;
    uint64_t nextActionOrder = 1;
    uint64_t nextTextureId = 1;
    uint64_t frameIndex = 0;

    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> dumpSections;
    std::map<std::string, std::pair<ScriptCommand, std::string>, std::less<>> commands;
    std::map<std::string, int> plays;
    std::vector<std::string> openedUrls;

    std::unique_ptr<detail::Backend> backend;
    bool sdlOpen = false;
    bool everRendered = false;
    Rgba clearColor{40, 44, 52, 255};
    uint64_t lastCounter = 0;

    // Pointer.
    std::vector<PointerEvent> injected;  // used while SDL is not open
    std::vector<PointerEvent> frameEvents;
    bool mouseHeld = false;
    bool fingerHeld = false;
    int64_t fingerId = 0;
    ComponentRef<Button> pressButton;
    ComponentRef<ScrollView> pressScroll;
    Vec2 pressStart;
    bool dragging = false;
};

// Text pixels for a label: remade only when what it shows changes.
void EnsureRaster(Engine& engine, detail::Backend& backend, detail::TextRaster& raster,
                  const std::string& text, const std::string& font, bool bold, float pixelSize,
                  int wrapWidth, TextAlign align, Rgba color, uint64_t& rasterisations);

}  // namespace slotwise::engine
