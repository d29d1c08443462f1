#pragma once

#include "engine/Object.h"

namespace slotwise::engine {

// The single live instance of a controller class, kept in a static of that class:
//
//     static inline engine::SingleInstance<AudioPlay> Inst;
//     void OnCreate() override { if (!Inst.Claim(*this, true)) return; ... }
//
// The slot reads empty once the object of the instance it names has been destroyed, so the
// controller of a new visit of a screen takes it over.
template <typename T>
class SingleInstance {
  public:
    // The live instance, or nullptr.
    T* Get() const { return ref_.Get(); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Takes the slot for self when it holds no live instance (and, when longLived, marks self's
    // object to survive scene loads) and returns true. When another live instance holds it,
    // destroys self's object and returns false; the caller then does nothing more.
    bool Claim(T& self, bool longLived = false) {
        T* current = Get();
        if (current == &self) {
            return true;
        }
        if (current != nullptr) {
            self.Owner().Destroy();
            return false;
        }
        ref_ = self.Owner().RefTo(self);
        if (longLived) {
            self.Owner().MarkLongLived();
        }
        return true;
    }
    // Empties the slot.
    void Clear() { ref_ = {}; }

  private:
    ComponentRef<T> ref_;
};

}  // namespace slotwise::engine
