#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/Input.h"
#include "engine/Object.h"

namespace slotwise::engine {

class Engine;
class Button;
class ScrollView;
struct PointerEvent;

// Where a press goes. Interface elements come first, top-most layer and element first; only a
// press on no element that blocks presses reaches the world, as the collider under the pointer
// (highest sprite sort order, then latest made). A press on a button clicks it when released
// over it; a sideways drag past a small distance from a press inside a scroll view scrolls it
// instead. Holds the pointer state of the frame that game code reads.
class PressRouter {
  public:
    explicit PressRouter(Engine& engine) : engine_(engine) {}

    // The primary pointer in this frame.
    const Input& Pointer() const { return input_; }
    // Screen pixels per interface unit: screen height / 1334.
    float UiScale() const;
    // The top-most shown interface element that blocks presses under a screen point, or nullptr.
    Object* UiElementAt(Vec2 screen);
    // The top-most collider's object of a shown object that covers the world point, or nullptr.
    Object* ColliderObjectAt(Vec2 world) const;
    // The shown top-level layers, bottom first (drawing order).
    std::vector<Object*> ShownLayers() const;
    // Routes the frame's pointer events.
    void Dispatch(const std::vector<PointerEvent>& events);
    // Forgets the press in progress (a new scene).
    void Reset();

  private:
    Engine& engine_;
    Input input_;
    ComponentRef<Button> pressButton_;
    ComponentRef<ScrollView> pressScroll_;
    Vec2 pressStart_;
    bool dragging_ = false;
};

}  // namespace slotwise::engine
