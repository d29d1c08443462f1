#pragma once

#include <cstdint>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Input.h"

namespace slotwise::engine {

class Engine;

// One pointer event of a frame, in screen pixels with the origin at the bottom-left.
struct PointerEvent {
    PointerAction action;
    Vec2 screen;
};

// Platform events turned into the pointer events of a frame: the first finger or the left mouse
// button is the pointer (a touch never also counts as its synthetic mouse event, and a second
// finger is ignored). Also takes the keys that go down and the mouse wheel's turns (for the
// Keyboard), the window's close (a quit), size (Device) and expose (a redraw) events, and queues
// injected input for tests and scripts.
class PointerInput {
  public:
    explicit PointerInput(Engine& engine) : engine_(engine) {}

    // Queues a pointer event through the real input path (the SDL event queue), at a point of
    // the window in pixels from its top-left; it takes effect in the next frame. Window points
    // map to the screen through the transform the frame is shown with; a press that starts
    // beside the shown frame is dropped.
    void PushPointer(PointerAction action, Vec2 topLeftPixels);
    // Queues a touch of one finger the same way (SDL finger events). With alsoAsMouse the mouse
    // event that a platform synthesises from a touch is queued too; it is ignored, so a touch is
    // one press.
    void PushTouch(PointerAction action, Vec2 topLeftPixels, int64_t finger = 0,
                   bool alsoAsMouse = false);
    // Queues a key going down and up again through the SDL event queue; false when the key has
    // no such name.
    bool PushKey(const KeyPress& key);
    // Queues a turn of the mouse wheel of `notches` towards the player (negative: away),
    // with the pointer at a point of the window in pixels from its top-left.
    void PushWheel(float notches, Vec2 topLeftPixels);
    // Takes every pending platform event; the pointer's ones become FrameEvents().
    void Poll();
    // The pointer events of the current frame, in order.
    const std::vector<PointerEvent>& FrameEvents() const { return frameEvents_; }
    // The keys that went down and the wheel's turns in the current frame, in order.
    const std::vector<KeyPress>& FrameKeys() const { return frameKeys_; }
    const std::vector<WheelTurn>& FrameWheel() const { return frameWheel_; }

  private:
    Engine& engine_;
    std::vector<PointerEvent> injected_;  // used while SDL is not open; window pixels, top-left
    std::vector<PointerEvent> frameEvents_;
    std::vector<KeyPress> injectedKeys_;  // used while SDL is not open
    std::vector<KeyPress> frameKeys_;
    std::vector<WheelTurn> frameWheel_;
    bool mouseHeld_ = false;
    bool fingerHeld_ = false;
    int64_t fingerId_ = 0;
};

}  // namespace slotwise::engine
