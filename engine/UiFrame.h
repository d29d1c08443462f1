#pragma once

// Where interface elements sit on screen: the frame of an element given its parent's. Engine
// internal.

#include "engine/Geometry.h"

namespace slotwise::engine {

class Engine;
class Object;

namespace detail {

struct UiFrame {
    Rect box;
    Vec2 pivotPoint;
    Vec2 origin;
    Vec2 scale{1.0f, 1.0f};
};
// The frame of the whole screen (a layer's parent).
UiFrame CanvasFrame(const Engine& engine);
UiFrame ChildFrame(const UiFrame& parentFrame, const Object& object);
UiFrame ComputeUiFrame(const Object& object);
Rect ToScreen(const UiFrame& f, const Rect& box);

// The interface code's access to the private parts of elements.
struct UiAccess {
    static UiFrame ChildFrame(const UiFrame& parentFrame, const Object& object);
    // Applies the layouts of object's tree.
    static void LayOut(Object& object);
    // The layout group of object alone: where its children go (and its own width when it fits
    // them); no descendant further down.
    static void Arrange(Object& object);
};

}  // namespace detail
}  // namespace slotwise::engine
