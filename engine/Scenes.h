#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Object.h"

namespace slotwise::engine {

class Engine;
class Template;

// Scenes and every object: the registered scenes and the one shown, the objects in creation
// order, their creation, start and per-frame hooks, the interface layout pass, and deferred
// destruction (a destroyed object is gone from every query at once and freed between frames).
class Scenes {
  public:
    using SceneBuilder = std::function<void(Engine& engine)>;

    explicit Scenes(Engine& engine) : engine_(engine) {}
    ~Scenes();
    Scenes(const Scenes&) = delete;
    Scenes& operator=(const Scenes&) = delete;

    // Registers a scene: builder makes its objects (its layout).
    void Register(std::string name, SceneBuilder builder);
    // Queues a load, applied between frames: every object that is not long-lived is destroyed
    // with its delayed actions, then the builder runs, then the creation hooks of the new
    // objects and, for shown objects, their start hooks, before the next frame. An unknown name
    // is logged and ignored. A later request in the same frame replaces an earlier one.
    void Load(std::string_view name);
    // Applies a queued load now (nothing when none is queued).
    void ApplyLoad();
    // When the play area's size differs from the screen's (the window or the page was resized,
    // the phone turned): builds the open screen again at the new size, keeping what its
    // components carry (KeepForRelayout), so that it is laid out for that size at once, with
    // its state. It waits, frame after frame, while the screen is busy: a load is queued, a
    // press is held, or a delayed action of the screen is pending. True when it rebuilt.
    bool RelayoutIfResized();
    // Name of the scene shown now (empty before the first load).
    const std::string& Current() const { return current_; }
    // How many screens were loaded so far in the run (a relayout at a new size not counted).
    uint64_t LoadCount() const { return loadCount_; }

    // Makes an object (a root when parent is nullptr). Belongs to the current scene unless marked
    // long-lived.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // Makes an interface element: an object with a UiRect, below parent (a layer or another
    // element).
    Object& CreateUiObject(std::string name, Object& parent);
    // Makes a layer root with the given sort order (a Layer component and a full-screen UiRect).
    Object& CreateLayer(std::string name, int sortOrder = 0);
    // Makes an object from a template at a world position (local to parent when one is given;
    // an interface template keeps the rectangle its builder gave it and ignores the position);
    // runs the creation hooks of the whole new tree before returning.
    Object& Instantiate(const Template& recipe, Vec2 worldPosition, Object* parent = nullptr);
    // The first live object of that name (creation order), or nullptr.
    Object* Find(std::string_view name) const;
    // The first live object of that name that is shown in the tree, or nullptr.
    Object* FindShown(std::string_view name) const;
    // Every live object, in creation order.
    std::vector<Object*> All() const;
    // Every object still held, destroyed ones included until they are freed; creation order.
    const std::vector<std::unique_ptr<Object>>& Held() const { return objects_; }

    // Layout must be recomputed before the next geometry query or drawing.
    void MarkLayoutDirty() { layoutDirty_ = true; }
    bool LayoutDirty() const { return layoutDirty_; }
    // Recomputes grid and row layouts when something changed.
    void UpdateLayout();
    // Before a geometry query of object while the layout is out of date: the layouts that place
    // it (its ancestors' and its own), so that one query costs what its branch holds, not the
    // whole interface. The whole pass still runs before drawing and input.
    void UpdateLayoutFor(Object& object);

    // Frame steps: creation hooks of components attached since the last pass; start hooks of
    // shown objects not yet started (those they make and show start in the same pass);
    // per-frame hooks of shown objects; freeing of destroyed objects.
    void RunCreateHooks();
    void RunStartHooks();
    void RunUpdateHooks(float dt);
    void FreeDestroyed();
    // Destroys every object (the engine is closing).
    void DestroyAll();

    // Bookkeeping for Object.
    void ObjectDestroyed(Object& object);
    void ComponentAttached(Object& object, Component& component);
    void ShownChanged(Object& object);

  private:
    Engine& engine_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::optional<std::string> pending_;
    std::string current_;
    uint64_t loadCount_ = 0;
    std::vector<std::pair<ObjectRef, Component*>> pendingCreate_;
    uint64_t nextSerial_ = 1;
    bool layoutDirty_ = true;
};

}  // namespace slotwise::engine
