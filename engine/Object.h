#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Geometry.h"

namespace slotwise::engine {

class Engine;
class Scenes;
class PressRouter;
class Object;
class UiRect;
struct KeyPress;

// A press of the primary pointer that began on an object (its collider in the world, or its
// interface element).
struct PressEvent {
    Vec2 screen;  // screen pixels, origin bottom-left, y up
    Vec2 world;   // the same point through the main camera
};

// Behaviour attached to an object. The engine calls the hooks on the main thread:
// OnCreate once, right after the object (with the rest of its scene or template) was made,
// whether shown or not; OnStart once, before the first frame in which the object is shown;
// OnUpdate every frame while the object is shown; OnPress when a press begins on the object's
// collider or interface element; OnDestroy when the object is destroyed.
class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The object that carries this component.
    Object& Owner() const { return *owner_; }
    // The engine that runs it.
    Engine& GetEngine() const;

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnUpdate(float dt) { (void)dt; }
    // A press began on this object: its collider was the top-most under the pointer, or it is
    // the top-most interface element under the pointer (buttons click on release instead).
    virtual void OnPress(const PressEvent& press) { (void)press; }
    virtual void OnDestroy() {}
    // The game's screen took another size at a screen load (the window was resized): called
    // on the objects that outlive the load, before the new screen is built.
    virtual void OnScreenResized() {}
    // A key went down while the object is shown, before the engine's own keyboard navigation:
    // true when the component took it (nothing else then sees it).
    virtual bool OnKey(const KeyPress& key) {
        (void)key;
        return false;
    }
    // The open screen is about to be built again at the screen's new size (Scenes::Relayout):
    // a component keeps here what its screen's next build must carry over, and may hand back an
    // action that runs once the new build has started. Empty: nothing to carry.
    virtual std::function<void()> KeepForRelayout() { return {}; }

  protected:
    Component() = default;

  private:
    friend class Object;
    friend class Scenes;
    friend class PressRouter;
    friend class Keyboard;
    Object* owner_ = nullptr;
    bool created_ = false;
    bool started_ = false;
};

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct ObjectLife {
    Object* object = nullptr;
};

// A handle to an object that reads empty (nullptr) once the object is destroyed.
class ObjectRef {
  public:
    ObjectRef() = default;
    explicit ObjectRef(std::shared_ptr<ObjectLife> life) : life_(std::move(life)) {}
    // The object, or nullptr when it is gone (or destruction was requested).
    Object* Get() const { return life_ ? life_->object : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    Object* operator->() const { return Get(); }

  private:
    std::shared_ptr<ObjectLife> life_;
};

// A handle to a component that reads empty once its object is destroyed.
template <typename T>
class ComponentRef {
  public:
    ComponentRef() = default;
    ComponentRef(ObjectRef object, T* component)
        : object_(std::move(object)), component_(component) {}
    // The component, or nullptr when its object is gone.
    T* Get() const { return object_ ? component_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

  private:
    ObjectRef object_;
    T* component_ = nullptr;
};

// One thing in the game: a name, shown/hidden state, a transform (position and scale relative to
// its parent, in world units), a parent and children, and components. Made and owned by the
// engine (Engine::CreateObject, Engine::Instantiate, a scene builder).
class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    // The engine that owns the object.
    Engine& GetEngine() const { return engine_; }
    // Name used by lookups, the state dump and the script's tap-object.
    const std::string& Name() const { return name_; }
    // Renames the object.
    void SetName(std::string name);

    // The object's own shown flag.
    bool IsShown() const { return shown_; }
    // Shown, and every ancestor shown: only then is it drawn, updated and pressable.
    bool IsShownInTree() const;
    // Shows or hides the object (and so its subtree). Hiding drops the pending delayed actions of
    // the object and of every object below it.
    void SetShown(bool shown);

    // Requests destruction of the object and its subtree: handles read empty at once, no hook
    // runs on it any more, pending delayed actions are dropped; memory goes at the end of the
    // frame.
    void Destroy();
    // True once Destroy was called on it or an ancestor.
    bool IsDestroyed() const { return destroyed_; }

    // Keeps the object and its subtree across scene loads. A child is first made a root (keeping
    // its world position), since only whole trees survive a load.
    void MarkLongLived();
    // True when the object or an ancestor is long-lived.
    bool IsLongLived() const;

    // The parent, or nullptr for a root object.
    Object* Parent() const { return parent_; }
    // The children, in order (drawing order for interface elements).
    const std::vector<Object*>& Children() const { return children_; }
    // Makes the object the last child of parent (nullptr: a root). keepWorldPosition false keeps
    // the local position and scale (and interface rectangle) as they are.
    void SetParent(Object* parent, bool keepWorldPosition = false);
    // Moves the object to the end of its parent's children (drawn last, on top).
    void SetAsLastSibling();
    // The first object named name in this object's subtree (depth-first, self excluded).
    Object* FindDescendant(std::string_view name) const;

    // Position relative to the parent, in world units.
    Vec2 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 position);
    // Position in the world.
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 position);
    // Scale relative to the parent (also applied to interface elements, around their pivot).
    Vec2 Scale() const { return scale_; }
    void SetScale(Vec2 scale);
    void SetScale(float uniform) { SetScale(Vec2{uniform, uniform}); }
    // Product of the scales of this object and all its ancestors.
    Vec2 WorldScale() const;

    // Adds a component made from args; its OnCreate runs when the operation that made the
    // object finishes (scene build, Instantiate), or at the start of the next frame.
    template <typename T, typename... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // The first component of type T on this object, or nullptr.
    template <typename T>
    T* Get() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    // The first component of type T on this object or below it (depth-first, hidden included).
    template <typename T>
    T* FindInTree() const {
        if (T* t = Get<T>()) {
            return t;
        }
        for (Object* child : children_) {
            if (T* t = child->FindInTree<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    // All components of this object, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // The interface rectangle, or nullptr when this is not an interface element.
    UiRect* Ui() const { return ui_; }

    // Runs action once, seconds of game time from now, between frames, in due-time order (equal
    // times in the order they were started). Dropped when the object is destroyed or hidden
    // before it is due; an action started on a hidden or destroyed object is dropped at once.
    void After(double seconds, std::function<void()> action);
    // Number of delayed actions of this object still pending.
    int PendingActionCount() const;

    // A handle that reads empty once the object is destroyed.
    ObjectRef Ref() const { return ObjectRef(life_); }
    // A handle to one of its components, that reads empty once the object is destroyed.
    template <typename T>
    ComponentRef<T> RefTo(T& component) const {
        return ComponentRef<T>(Ref(), &component);
    }

    // Creation order, unique within a run; ties of sort orders are broken by it.
    uint64_t Serial() const { return serial_; }

  private:
    friend class Scenes;
    friend class PressRouter;
    friend class Keyboard;
    friend class UiRect;
    Object(Engine& engine, std::string name, uint64_t serial);
    void Attach(std::unique_ptr<Component> component);

    Engine& engine_;
    std::string name_;
    uint64_t serial_;
    std::shared_ptr<ObjectLife> life_;
    bool shown_ = true;
    bool destroyed_ = false;
    bool longLived_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec2 localPosition_;
    Vec2 scale_{1.0f, 1.0f};
    std::vector<std::unique_ptr<Component>> components_;
    UiRect* ui_ = nullptr;
};

}  // namespace slotwise::engine
