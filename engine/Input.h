#pragma once

#include <string>

#include "engine/Geometry.h"

namespace slotwise::engine {

// The primary pointer (the first finger, or the left mouse button; a touch never also arrives as
// its synthetic mouse event) as seen in the current frame. Positions are screen pixels with the
// origin at the bottom-left, y up.
class Input {
  public:
    // The pointer is held down.
    bool PointerHeld() const { return held_; }
    // The pointer went down during this frame.
    bool PointerWentDown() const { return wentDown_; }
    // The pointer went up during this frame.
    bool PointerWentUp() const { return wentUp_; }
    // Where the pointer is (or was last).
    Vec2 PointerPosition() const { return position_; }
    // Where it went down in this frame (valid when PointerWentDown).
    Vec2 PressPosition() const { return pressPosition_; }
    // The pointer is over an interface element that blocks presses.
    bool PointerOverUi() const { return overUi_; }

  private:
    friend class PressRouter;
    bool held_ = false;
    bool wentDown_ = false;
    bool wentUp_ = false;
    bool overUi_ = false;
    Vec2 position_;
    Vec2 pressPosition_;
};

// What a pointer event does, for injected input.
enum class PointerAction { Down, Move, Up };

// A key that went down, by its name on the keyboard ("Escape", "Return", "Space", "Tab", "Up",
// "Down", "Left", "Right", "F11", "A", ...), with the modifiers held.
struct KeyPress {
    std::string key;
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
    bool repeat = false;  // the key is held and the system repeats it
};

// A turn of the mouse wheel (or a touchpad's scroll), in notches: x to the right, y towards
// the player (both signs as the content should move on), at a point of the screen.
struct WheelTurn {
    float x = 0.0f;
    float y = 0.0f;
    Vec2 screen;  // screen pixels, origin bottom-left
};

}  // namespace slotwise::engine
