/*
 * Keeps the objects in one list in creation order and takes them through loading, layout, hooks
 * and destruction. Load just queues a name; ApplyLoad later destroys and frees the old screen,
 * runs the builder, then flushes creation hooks before start hooks. Destruction has two steps:
 * ObjectDestroyed marks a tree and clears its references, and FreeDestroyed releases the memory
 * afterwards, so loops here may still test an object that a hook has just destroyed. Changes set a
 * shared dirty flag that UpdateLayout clears.
 */
#include "engine/Scenes.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/UiFrame.h"

namespace slotwise::engine {

Scenes::~Scenes() {
    DestroyAll();
}

void Scenes::DestroyAll() {
    for (Object* object : All()) {
        if (object->Parent() == nullptr) {
            object->Destroy();
        }
    }
    // Delayed actions and queued creation hooks go before the objects themselves, since
    // pendingCreate_ holds raw component pointers that would dangle once objects_ is cleared.
    engine_.Delayed().Clear();
    pendingCreate_.clear();
    objects_.clear();
}

// ---- Scenes -------------------------------------------------------------------------------------

void Scenes::Register(std::string name, SceneBuilder builder) {
    // Registering a name a second time replaces its builder.
    scenes_[std::move(name)] = std::move(builder);
}

void Scenes::Load(std::string_view name) {
    // Checked before pending_ is touched, so an unknown name leaves an earlier valid request of
    // the same frame standing.
    if (scenes_.find(name) == scenes_.end()) {
        engine_.Log().Error("No scene named '" + std::string(name) + "'");
        return;
    }
    pending_ = std::string(name);
}

void Scenes::ApplyLoad() {
    if (!pending_) {
        return;
    }
    const std::string name = *pending_;
    // Cleared before any hook or builder runs, so a Load made from one of them is queued for the
    // next ApplyLoad instead of being wiped here.
    pending_.reset();
    for (Object* object : All()) {
        // Long life is asked of roots; a child goes with its root whatever its own mark says.
        if (object->Parent() == nullptr && !object->IsLongLived()) {
            object->Destroy();
        }
    }
    FreeDestroyed();
    engine_.Presses().Reset();
    // The old screen is already freed here, so the components told of the new size belong to
    // objects that outlived it. The camera and the builder below then work with that size.
    if (engine_.GetDevice().StartScreen()) {
        engine_.GetRenderer().ScreenResized();
        for (Object* object : All()) {
            for (size_t i = 0; i < object->components_.size() && !object->IsDestroyed(); ++i) {
                object->components_[i]->OnScreenResized();
            }
        }
    }
    Camera& camera = engine_.MainCamera();
    camera.SetScreenSize(engine_.ScreenWidth(), engine_.ScreenHeight());
    camera.centre_ = {};
    current_ = name;
    ++loadCount_;
    auto it = scenes_.find(name);
    // A scene may be registered with an empty builder; calling an empty std::function would throw.
    if (it != scenes_.end() && it->second) {
        it->second(engine_);
    }
    // Creation hooks must come first, because RunStartHooks passes over components whose created_
    // is still false.
    RunCreateHooks();
    RunStartHooks();
    engine_.MarkChanged();
    MarkLayoutDirty();
}

bool Scenes::RelayoutIfResized() {
    Device& device = engine_.GetDevice();
    if (current_.empty() || pending_ || !device.ScreenSizeDue() ||
        engine_.Presses().Pointer().PointerHeld() || engine_.Delayed().AnyPendingOnScreen()) {
        return false;
    }
    // Gathered while the old components still exist. ApplyLoad frees them, so a restore function
    // must carry its state by value and not point back into its component. Long-lived objects
    // survive the rebuild and need no restoring.
    std::vector<std::function<void()>> restores;
    for (Object* object : All()) {
        if (object->IsLongLived()) {
            continue;
        }
        for (size_t i = 0; i < object->components_.size(); ++i) {
            Component* c = object->components_[i].get();
            if (c->created_) {
                if (std::function<void()> restore = c->KeepForRelayout()) {
                    restores.push_back(std::move(restore));
                }
            }
        }
    }
    const std::string name = current_;
    engine_.Log().Info("Screen laid out again at " + std::to_string(device.PlayArea().width) + "x" +
                       std::to_string(device.PlayArea().height));
    pending_ = name;
    // The same screen at another size: not a new screen's load.
    const uint64_t loads = loadCount_;
    ApplyLoad();
    // While ApplyLoad runs, hooks see the raised count: with 3 loads so far they read 4, and
    // afterwards it is 3 again.
    loadCount_ = loads;
    for (const std::function<void()>& restore : restores) {
        restore();
    }
    // The restore functions may have added objects or components, whose hooks would otherwise wait
    // for a later pass.
    RunCreateHooks();
    RunStartHooks();
    engine_.MarkChanged();
    MarkLayoutDirty();
    return true;
}

// ---- Objects ------------------------------------------------------------------------------------

Object& Scenes::CreateObject(std::string name, Object* parent) {
    auto object = std::unique_ptr<Object>(new Object(engine_, std::move(name), nextSerial_++));
    Object& ref = *object;
    objects_.push_back(std::move(object));
    // A destroyed parent counts as no parent, so the new object becomes a root.
    if (parent != nullptr && !parent->IsDestroyed()) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
    }
    engine_.MarkChanged();
    MarkLayoutDirty();
    return ref;
}

Object& Scenes::CreateUiObject(std::string name, Object& parent) {
    Object& object = CreateObject(std::move(name), &parent);
    object.Add<UiRect>();
    return object;
}

Object& Scenes::CreateLayer(std::string name, int sortOrder) {
    Object& object = CreateObject(std::move(name));
    UiRect& rect = object.Add<UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSize({0.0f, 0.0f});
    object.Add<Layer>(sortOrder);
    return object;
}

Object& Scenes::Instantiate(const Template& recipe, Vec2 worldPosition, Object* parent) {
    Object& root = CreateObject(recipe.Name(), parent);
    if (recipe.SpriteTexture()) {
        root.Add<Sprite>(recipe.SpriteTexture());
    }
    recipe.Build(root);
    // Known only after Build, which may have added the interface rectangle.
    if (root.Ui() == nullptr) {
        root.SetLocalPosition(worldPosition);
    }
    // Creation hooks of the new tree only: the caller's own objects may still be half made.
    std::vector<Object*> stack{&root};
    std::vector<Object*> order;
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            stack.push_back(*it);
        }
    }
    // The walk above goes depth first, while hooks run in creation order. With root 5, children 6
    // and 8, and 9 below 6, the walk gives 5, 6, 9, 8 and the sort 5, 6, 8, 9.
    std::sort(order.begin(), order.end(),
              [](const Object* a, const Object* b) { return a->serial_ < b->serial_; });
    for (Object* o : order) {
        for (size_t i = 0; i < o->components_.size() && !o->IsDestroyed(); ++i) {
            Component* c = o->components_[i].get();
            if (!c->created_) {
                // Set before the call, so neither a nested pass nor the entry still waiting in
                // pendingCreate_ runs the hook again.
                c->created_ = true;
                c->OnCreate();
            }
        }
    }
    return root;
}

Object* Scenes::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (!object->IsDestroyed() && object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

Object* Scenes::FindShown(std::string_view name) const {
    for (const auto& object : objects_) {
        if (!object->IsDestroyed() && object->Name() == name && object->IsShownInTree()) {
            return object.get();
        }
    }
    return nullptr;
}

// Returns a copy, so callers can create objects while looping over it. Objects destroyed during
// such a loop stay in the copy and must be tested again.
std::vector<Object*> Scenes::All() const {
    std::vector<Object*> result;
    result.reserve(objects_.size());
    for (const auto& object : objects_) {
        if (!object->IsDestroyed()) {
            result.push_back(object.get());
        }
    }
    return result;
}

void Scenes::UpdateLayout() {
    if (!layoutDirty_) {
        return;
    }
    layoutDirty_ = false;  // geometry queries inside the pass must not start another pass
    for (Object* object : All()) {
        if (object->Parent() == nullptr) {
            detail::UiAccess::LayOut(*object);
        }
    }
}

// Leaves layoutDirty_ set, because other branches are still out of date. The chain is collected
// upwards and walked backwards, so for a button in a row in a layer the order is layer, row,
// button, and each rectangle is arranged after its parent's.
void Scenes::UpdateLayoutFor(Object& object) {
    if (!layoutDirty_) {
        return;
    }
    std::vector<Object*> chain;
    for (Object* o = &object; o != nullptr; o = o->Parent()) {
        chain.push_back(o);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        detail::UiAccess::Arrange(**it);
    }
}

// ---- Hooks --------------------------------------------------------------------------------------

void Scenes::RunCreateHooks() {
    while (!pendingCreate_.empty()) {
        std::vector<std::pair<ObjectRef, Component*>> batch;
        // Hooks may attach components and so grow pendingCreate_; swapping it out keeps this
        // loop's iterators valid, and the outer loop picks up the additions.
        batch.swap(pendingCreate_);
        for (auto& [ref, component] : batch) {
            // The reference is tested first, since the component pointer may dangle once its
            // object is gone.
            if (ref.Get() != nullptr && !component->created_) {
                component->created_ = true;
                component->OnCreate();
            }
        }
    }
}

void Scenes::RunStartHooks() {
    // Start hooks may make and show more objects; those start in the same pass.
    for (int round = 0; round < 16; ++round) {
        bool any = false;
        // Indexed because a start hook may grow objects_, which would invalidate iterators.
        for (size_t i = 0; i < objects_.size(); ++i) {
            Object* object = objects_[i].get();
            if (object->IsDestroyed() || !object->IsShownInTree()) {
                continue;
            }
            for (size_t k = 0; k < object->components_.size() && !object->IsDestroyed(); ++k) {
                Component* c = object->components_[k].get();
                if (c->created_ && !c->started_) {
                    c->started_ = true;
                    any = true;
                    c->OnStart();
                }
            }
        }
        // Gives components attached during this round their created_ mark, so the next round can
        // start them. The passes end with a round that starts nothing, or after 16.
        RunCreateHooks();
        if (!any) {
            break;
        }
    }
}

void Scenes::RunUpdateHooks(float dt) {
    // Objects made by an update hook are not in the snapshot and get their first update in a later
    // pass.
    const std::vector<Object*> snapshot = All();
    for (Object* object : snapshot) {
        if (object->IsDestroyed() || !object->IsShownInTree()) {
            continue;
        }
        for (size_t i = 0; i < object->components_.size() && !object->IsDestroyed(); ++i) {
            Component* c = object->components_[i].get();
            if (c->created_ && c->started_) {
                c->OnUpdate(dt);
            }
        }
    }
}

// ---- Destruction --------------------------------------------------------------------------------

void Scenes::FreeDestroyed() {
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(),
                       [](const std::unique_ptr<Object>& o) { return o->IsDestroyed(); }),
        objects_.end());
}

void Scenes::ObjectDestroyed(Object& object) {
    // Marked and unlinked before the hooks run, so an OnDestroy that searches by name or follows a
    // reference no longer finds this object.
    object.destroyed_ = true;
    object.life_->object = nullptr;
    for (auto& component : object.components_) {
        // OnDestroy pairs with OnCreate: a component destroyed before its creation hook ran gets
        // neither.
        if (component->created_) {
            component->OnDestroy();
        }
    }
    // Copied because the hooks of a child may change the list; the test below skips children
    // already destroyed by such a hook.
    const std::vector<Object*> children = object.children_;
    for (Object* child : children) {
        if (!child->destroyed_) {
            ObjectDestroyed(*child);
        }
    }
    engine_.Delayed().DropOrphans();
    engine_.MarkChanged();
    MarkLayoutDirty();
}

void Scenes::ComponentAttached(Object& object, Component& component) {
    pendingCreate_.emplace_back(object.Ref(), &component);
    engine_.MarkChanged();
    MarkLayoutDirty();
}

void Scenes::ShownChanged(Object& object) {
    (void)object;
    engine_.MarkChanged();
    MarkLayoutDirty();
}

}  // namespace slotwise::engine
