/*
 * Keeps the object tree and its transforms consistent and reports changes to the engine. World
 * values are not cached but worked out from the parent_ links on request, so moving or scaling a
 * parent reaches its subtree without further writes. A child's parent_ and its entry in the
 * parent's children_ describe one link and must change together, as in SetParent and Destroy.
 * Delayed actions and the later stages of destruction are handed to the engine.
 */
#include "engine/Object.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Ui.h"

namespace slotwise::engine {

// owner_ is null until Attach sets it, so a component's constructor must not call this.
Engine& Component::GetEngine() const {
    return owner_->GetEngine();
}

Object::Object(Engine& engine, std::string name, uint64_t serial)
    : engine_(engine),
      name_(std::move(name)),
      serial_(serial),
      life_(std::make_shared<ObjectLife>()) {
    life_->object = this;
}

Object::~Object() {
    // Handles share life_ and can outlast the object, so the pointer is cleared to keep them from
    // dangling.
    life_->object = nullptr;
}

void Object::SetName(std::string name) {
    name_ = std::move(name);
}

bool Object::IsShownInTree() const {
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        if (!o->shown_) {
            return false;
        }
    }
    return !destroyed_;
}

void Object::SetShown(bool shown) {
    if (shown_ == shown) {
        return;
    }
    shown_ = shown;
    if (!shown) {
        engine_.DropDelayedOf(*this, true);
    }
    engine_.ShownChanged(*this);
}

void Object::Destroy() {
    if (destroyed_) {
        return;
    }
    // Once unlinked, the object is no longer reached by walks down from its old parent.
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
    engine_.ObjectDestroyed(*this);
}

void Object::MarkLongLived() {
    if (parent_ != nullptr) {
        SetParent(nullptr, true);
    }
    longLived_ = true;
}

bool Object::IsLongLived() const {
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        if (o->longLived_) {
            return true;
        }
    }
    return false;
}

void Object::SetParent(Object* parent, bool keepWorldPosition) {
    if (destroyed_ || parent == this) {
        return;
    }
    for (Object* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) {
            return;  // would make a cycle
        }
    }
    // Both values depend on the parent_ chain, so they must be read before the link changes.
    const Vec2 worldPosition = WorldPosition();
    const Vec2 worldScale = WorldScale();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (keepWorldPosition) {
        const Vec2 parentScale = parent_ != nullptr ? parent_->WorldScale() : Vec2{1.0f, 1.0f};
        // A world scale of 2 under a parent scaled 4 gives a local scale of 0.5. A zero parent
        // scale cannot be divided by, so the world scale is stored instead.
        scale_ = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                  parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y};
        SetWorldPosition(worldPosition);
    }
    engine_.MarkChanged();
    engine_.MarkLayoutDirty();
}

void Object::SetAsLastSibling() {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.push_back(this);
    engine_.MarkChanged();
    engine_.MarkLayoutDirty();
}

Object* Object::FindDescendant(std::string_view name) const {
    // A child is tested before its own subtree, and that subtree before the next sibling, so a
    // deep match in an earlier branch wins over a later sibling.
    for (Object* child : children_) {
        if (child->name_ == name) {
            return child;
        }
        if (Object* found = child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

void Object::SetLocalPosition(Vec2 position) {
    localPosition_ = position;
    engine_.MarkChanged();
}

Vec2 Object::WorldPosition() const {
    if (parent_ == nullptr) {
        return localPosition_;
    }
    const Vec2 origin = parent_->WorldPosition();
    const Vec2 scale = parent_->WorldScale();
    return {origin.x + localPosition_.x * scale.x, origin.y + localPosition_.y * scale.y};
}

void Object::SetWorldPosition(Vec2 position) {
    if (parent_ == nullptr) {
        SetLocalPosition(position);
        return;
    }
    const Vec2 origin = parent_->WorldPosition();
    const Vec2 scale = parent_->WorldScale();
    // Inverts WorldPosition: with the parent at 2 and scaled 4, world 10 gives (10 - 2) / 4 = 2.
    // On an axis scaled to zero, local values all land on the parent's origin, so 0 is stored.
    SetLocalPosition({scale.x != 0.0f ? (position.x - origin.x) / scale.x : 0.0f,
                      scale.y != 0.0f ? (position.y - origin.y) / scale.y : 0.0f});
}

void Object::SetScale(Vec2 scale) {
    scale_ = scale;
    engine_.MarkChanged();
    if (ui_ != nullptr) {
        engine_.MarkLayoutDirty();
    }
}

Vec2 Object::WorldScale() const {
    Vec2 s = scale_;
    for (const Object* o = parent_; o != nullptr; o = o->parent_) {
        s = {s.x * o->scale_.x, s.y * o->scale_.y};
    }
    return s;
}

void Object::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    // Taken before the move empties the pointer. It stays valid when the vector grows, since the
    // vector holds pointers and not the components themselves.
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (auto* rect = dynamic_cast<UiRect*>(&ref); rect != nullptr && ui_ == nullptr) {
        ui_ = rect;
    }
    engine_.ComponentAttached(*this, ref);
}

void Object::After(double seconds, std::function<void()> action) {
    engine_.AddDelayed(*this, seconds, std::move(action));
}

int Object::PendingActionCount() const {
    return engine_.PendingActionsOf(*this);
}

}  // namespace slotwise::engine
