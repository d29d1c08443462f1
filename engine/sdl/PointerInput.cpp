/*
 * Gathers mouse, touch, key and wheel input into lists for one frame, and lets callers inject the
 * same kinds of input. With an open device, injected input goes through SDL's event queue and
 * meets the same checks as real input; before that, pointer events and keys wait in lists of their
 * own. Poll rebuilds the frame's lists from both sources, the queue first. The held flags for
 * mouse and finger last from one Poll to the next and keep a single press active among the events
 * taken from the queue.
 */
#include "engine/PointerInput.h"

#include <SDL.h>

#include <cmath>

#include "engine/Engine.h"

namespace slotwise::engine {

void PointerInput::PushPointer(PointerAction action, Vec2 topLeftPixels) {
    const Device& device = engine_.GetDevice();
    if (!device.IsOpen()) {
        // Kept in window pixels, without the conversion to points below, because Poll takes these
        // positions as pixels.
        injected_.push_back({action, topLeftPixels});
        return;
    }
    SDL_Event event{};
    // The mouse is reported in window points.
    const float perPoint = device.PixelsPerPoint();
    // Poll multiplies by the same factor, so at 2 pixels a point 150 becomes 75 and returns as
    // 150. Rounding to whole points can move a position: 151 becomes 76 and returns as 152.
    const int x = static_cast<int>(std::lround(topLeftPixels.x / perPoint));
    const int y = static_cast<int>(std::lround(topLeftPixels.y / perPoint));
    if (action == PointerAction::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.which = 0;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = mouseHeld_ ? SDL_BUTTON_LMASK : 0;
    } else {
        event.type = action == PointerAction::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = action == PointerAction::Down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    if (SDL_PushEvent(&event) < 0) {
        engine_.Log().Warning(std::string("Cannot queue a pointer event: ") + SDL_GetError());
    }
}

// Queues a finger event and, if asked, the mouse event SDL would make from that touch. While the
// device is closed it becomes a plain pointer event, and finger and alsoAsMouse have no effect.
void PointerInput::PushTouch(PointerAction action, Vec2 topLeftPixels, int64_t finger,
                             bool alsoAsMouse) {
    if (!engine_.GetDevice().IsOpen()) {
        PushPointer(action, topLeftPixels);
        return;
    }
    SDL_Event event{};
    event.type = action == PointerAction::Down   ? SDL_FINGERDOWN
                 : action == PointerAction::Move ? SDL_FINGERMOTION
                                                 : SDL_FINGERUP;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    // A finger is reported as a fraction of the window.
    event.tfinger.x = topLeftPixels.x / static_cast<float>(engine_.GetDevice().WindowWidth());
    // Poll multiplies by the window's size again: in a window 800 pixels high, 200 is sent as 0.25
    // and comes back as 200.
    event.tfinger.y = topLeftPixels.y / static_cast<float>(engine_.GetDevice().WindowHeight());
    event.tfinger.pressure = 1.0f;
    SDL_PushEvent(&event);
    if (!alsoAsMouse) {
        return;
    }
    SDL_Event mouse{};
    const float perPoint = engine_.GetDevice().PixelsPerPoint();
    const int x = static_cast<int>(std::lround(topLeftPixels.x / perPoint));
    const int y = static_cast<int>(std::lround(topLeftPixels.y / perPoint));
    if (action == PointerAction::Move) {
        mouse.type = SDL_MOUSEMOTION;
        // This id marks the mouse event as made from a touch. Poll skips such events, so the touch
        // is not counted twice.
        mouse.motion.which = SDL_TOUCH_MOUSEID;
        mouse.motion.x = x;
        mouse.motion.y = y;
    } else {
        mouse.type = action == PointerAction::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        mouse.button.which = SDL_TOUCH_MOUSEID;
        mouse.button.button = SDL_BUTTON_LEFT;
        mouse.button.state = action == PointerAction::Down ? SDL_PRESSED : SDL_RELEASED;
        mouse.button.clicks = 1;
        mouse.button.x = x;
        mouse.button.y = y;
    }
    SDL_PushEvent(&mouse);
}

// Returns false only for a name SDL does not know. A full queue is logged and still returns true,
// as does a key stored for later.
bool PointerInput::PushKey(const KeyPress& key) {
    const SDL_Keycode code = SDL_GetKeyFromName(key.key.c_str());
    if (code == SDLK_UNKNOWN) {
        return false;
    }
    if (!engine_.GetDevice().IsOpen()) {
        injectedKeys_.push_back(key);
        return true;
    }
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = key.repeat ? 1 : 0;
    event.key.keysym.sym = code;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    event.key.keysym.mod = static_cast<Uint16>(
        (key.shift ? KMOD_LSHIFT : 0) | (key.alt ? KMOD_LALT : 0) | (key.ctrl ? KMOD_LCTRL : 0));
    // The release copies the press, so both carry the same key and modifiers. Poll makes an entry
    // from the press alone.
    SDL_Event up = event;
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    if (SDL_PushEvent(&event) < 0 || SDL_PushEvent(&up) < 0) {
        engine_.Log().Warning(std::string("Cannot queue a key: ") + SDL_GetError());
    }
    return true;
}

// Unlike pointer events and keys, a wheel turn is dropped while the device is closed.
void PointerInput::PushWheel(float notches, Vec2 topLeftPixels) {
    if (!engine_.GetDevice().IsOpen()) {
        return;
    }
    const float perPoint = engine_.GetDevice().PixelsPerPoint();
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.which = 0;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    // The system counts a turn away from the player as positive.
    event.wheel.y = -static_cast<Sint32>(std::lround(notches));
    // Poll reads this precise value and turns the sign back, so 0.4 notches arrive as 0.4 although
    // the whole-number field above rounds to 0.
    event.wheel.preciseY = -notches;
    event.wheel.mouseX = static_cast<Sint32>(std::lround(topLeftPixels.x / perPoint));
    event.wheel.mouseY = static_cast<Sint32>(std::lround(topLeftPixels.y / perPoint));
    SDL_PushEvent(&event);
}

// Replaces the previous frame's events, keys and wheel turns, so they must be read before the next
// call. The held flags are not reset here, since a press may last many frames.
void PointerInput::Poll() {
    auto& events = frameEvents_;
    events.clear();
    frameKeys_.clear();
    frameWheel_.clear();
    Device& device = engine_.GetDevice();
    // Window pixels (from the top-left) to the screen's pixels (from the bottom-left), through
    // the transform the frame is shown with; read per event, as a size event may come first.
    auto toScreen = [this, &device](float x, float y) {
        const Vec2 s = device.WindowToScreen({x, y});
        // With a screen 600 pixels high, a point 150 below the top becomes y 450.
        return Vec2{s.x, static_cast<float>(engine_.ScreenHeight()) - s.y};
    };
    auto mouse = [&device](int x, int y) {
        return Vec2{static_cast<float>(x) * device.PixelsPerPoint(),
                    static_cast<float>(y) * device.PixelsPerPoint()};
    };
    auto finger = [&device](float x, float y) {
        return Vec2{x * static_cast<float>(device.WindowWidth()),
                    y * static_cast<float>(device.WindowHeight())};
    };
    if (device.IsOpen()) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            switch (e.type) {
                case SDL_QUIT:
                    // The loop goes on emptying the queue after a quit request.
                    engine_.Quit(0);
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        // Applied at once, so pointer events later in the queue are mapped with
                        // the new window size.
                        device.WindowSizeChanged(e.window.data1, e.window.data2);
                    } else if (e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                               e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                        device.SetWindowHidden(true);
                    } else if (e.window.event == SDL_WINDOWEVENT_SHOWN ||
                               e.window.event == SDL_WINDOWEVENT_RESTORED ||
                               e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                        device.SetWindowHidden(false);
                    }
                    // Reached for every window event, including kinds that match no branch above.
                    engine_.MarkChanged();
                    break;
                case SDL_KEYDOWN: {
                    const char* name = SDL_GetKeyName(e.key.keysym.sym);
                    if (name == nullptr || *name == '\0') {
                        break;
                    }
                    const Uint16 mod = e.key.keysym.mod;
                    // The masks cover the left and right keys alike. Repeats from a key held down
                    // are kept and flagged.
                    frameKeys_.push_back({name, (mod & KMOD_SHIFT) != 0, (mod & KMOD_ALT) != 0,
                                          (mod & KMOD_CTRL) != 0, e.key.repeat != 0});
                    break;
                }
                case SDL_MOUSEWHEEL: {
                    if (e.wheel.which == SDL_TOUCH_MOUSEID) {
                        break;
                    }
                    // A flipped direction means SDL's values have the opposite sign. With the
                    // minus on y below, a normal turn of 1 away from the player becomes -1, and a
                    // flipped 1 becomes 1.
                    const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    const Vec2 at = mouse(e.wheel.mouseX, e.wheel.mouseY);
                    frameWheel_.push_back(
                        {e.wheel.preciseX * flip, -e.wheel.preciseY * flip, toScreen(at.x, at.y)});
                    break;
                }
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET:
                    engine_.GetRenderer().FrameLost();
                    break;
                case SDL_MOUSEBUTTONDOWN: {
                    // A press is refused while a finger or the mouse is already held, so two
                    // presses never overlap.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                        fingerHeld_ || mouseHeld_) {
                        break;
                    }
                    // A press that starts beside the game is no press; one that starts on it
                    // goes on mapping when it is dragged beyond.
                    const Vec2 at = mouse(e.button.x, e.button.y);
                    if (!device.OnFrame(at)) {
                        break;
                    }
                    mouseHeld_ = true;
                    events.push_back({PointerAction::Down, toScreen(at.x, at.y)});
                    break;
                }
                case SDL_MOUSEMOTION: {
                    // Moves count without a button held, which allows hovering, but a held finger
                    // keeps the mouse from moving the pointer.
                    if (e.motion.which == SDL_TOUCH_MOUSEID || fingerHeld_) {
                        break;
                    }
                    const Vec2 at = mouse(e.motion.x, e.motion.y);
                    events.push_back({PointerAction::Move, toScreen(at.x, at.y)});
                    break;
                }
                case SDL_MOUSEBUTTONUP: {
                    // A release counts only after an accepted press, so one whose press began
                    // beside the game is dropped too. There is no check of the position: letting
                    // go outside the frame still ends the press.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                        !mouseHeld_) {
                        break;
                    }
                    mouseHeld_ = false;
                    const Vec2 at = mouse(e.button.x, e.button.y);
                    events.push_back({PointerAction::Up, toScreen(at.x, at.y)});
                    break;
                }
                case SDL_FINGERDOWN: {
                    if (fingerHeld_ || mouseHeld_) {
                        break;  // only the first finger is the pointer
                    }
                    const Vec2 at = finger(e.tfinger.x, e.tfinger.y);
                    if (!device.OnFrame(at)) {
                        break;
                    }
                    fingerHeld_ = true;
                    // Later motion and release events are matched to this id, so other fingers
                    // cannot move or end the press.
                    fingerId_ = e.tfinger.fingerId;
                    events.push_back({PointerAction::Down, toScreen(at.x, at.y)});
                    break;
                }
                case SDL_FINGERMOTION:
                    if (fingerHeld_ && e.tfinger.fingerId == fingerId_) {
                        const Vec2 at = finger(e.tfinger.x, e.tfinger.y);
                        events.push_back({PointerAction::Move, toScreen(at.x, at.y)});
                    }
                    break;
                case SDL_FINGERUP:
                    if (fingerHeld_ && e.tfinger.fingerId == fingerId_) {
                        // Another finger still on the glass does not take over; the next press
                        // needs a new touch.
                        fingerHeld_ = false;
                        const Vec2 at = finger(e.tfinger.x, e.tfinger.y);
                        events.push_back({PointerAction::Up, toScreen(at.x, at.y)});
                    }
                    break;
                default:
                    break;
            }
        }
    }
    // These events follow the same pairing through mouseHeld_: a second Down or an Up without a
    // Down is skipped, and a Down must start on the frame. Moves pass unchecked. The field named
    // screen holds window pixels until toScreen maps it.
    for (const auto& injected : injected_) {
        if (injected.action == PointerAction::Down) {
            if (mouseHeld_ || !device.OnFrame(injected.screen)) {
                continue;
            }
            mouseHeld_ = true;
        } else if (injected.action == PointerAction::Up) {
            if (!mouseHeld_) {
                continue;
            }
            mouseHeld_ = false;
        }
        events.push_back({injected.action, toScreen(injected.screen.x, injected.screen.y)});
    }
    // Emptied so that each event is delivered in one frame only.
    injected_.clear();
    // Stored keys come after those from the queue, in the order they were pushed.
    frameKeys_.insert(frameKeys_.end(), injectedKeys_.begin(), injectedKeys_.end());
    injectedKeys_.clear();
}

}  // namespace slotwise::engine
