/*
 * Queues injected pointer input and turns a frame's platform events into one stream of Down, Move
 * and Up. With the device open, PushPointer and PushTouch build SDL events that Poll later reads
 * like real ones; otherwise the events wait in injected_ for Poll. mouseHeld_ and fingerHeld_ last
 * between calls, so that a second press in the SDL stream is ignored until the first is released.
 * SDL measures y down from the top, while the resulting events measure it up from the bottom.
 */
#include "engine/PointerInput.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/sdl/Backend.h"

namespace slotwise::engine {

void PointerInput::PushPointer(PointerAction action, Vec2 topLeftPixels) {
    const float h = static_cast<float>(engine_.Options().screenHeight);
    if (!engine_.GetDevice().IsOpen()) {
        // The flip to a bottom-left origin happens here because Poll copies injected events
        // unchanged: with a height of 720, y 100 becomes 620.
        injected_.push_back({action, {topLeftPixels.x, h - topLeftPixels.y}});
        return;
    }
    SDL_Event event{};
    const int x = static_cast<int>(std::lround(topLeftPixels.x));
    const int y = static_cast<int>(std::lround(topLeftPixels.y));
    if (action == PointerAction::Move) {
        event.type = SDL_MOUSEMOTION;
        // Poll skips mouse events marked SDL_TOUCH_MOUSEID, so one meant to count must carry
        // another id.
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

void PointerInput::PushTouch(PointerAction action, Vec2 topLeftPixels, int64_t finger,
                             bool alsoAsMouse) {
    if (!engine_.GetDevice().IsOpen()) {
        // Without a device there is a single injected pointer, so finger and alsoAsMouse have no
        // effect.
        PushPointer(action, topLeftPixels);
        return;
    }
    SDL_Event event{};
    event.type = action == PointerAction::Down   ? SDL_FINGERDOWN
                 : action == PointerAction::Move ? SDL_FINGERMOTION
                                                 : SDL_FINGERUP;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    // SDL finger positions are fractions of the window: x 270 on a width of 1080 is sent as 0.25,
    // and Poll multiplies it back.
    event.tfinger.x = topLeftPixels.x / static_cast<float>(engine_.Options().screenWidth);
    event.tfinger.y = topLeftPixels.y / static_cast<float>(engine_.Options().screenHeight);
    event.tfinger.pressure = 1.0f;
    SDL_PushEvent(&event);
    if (!alsoAsMouse) {
        return;
    }
    SDL_Event mouse{};
    const int x = static_cast<int>(std::lround(topLeftPixels.x));
    const int y = static_cast<int>(std::lround(topLeftPixels.y));
    if (action == PointerAction::Move) {
        mouse.type = SDL_MOUSEMOTION;
        // This id marks the event as made from a touch, which is how Poll tells it from a real
        // click and drops it.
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

void PointerInput::Poll() {
    auto& events = frameEvents_;
    events.clear();
    const float w = static_cast<float>(engine_.Options().screenWidth);
    const float h = static_cast<float>(engine_.Options().screenHeight);
    if (engine_.GetDevice().IsOpen()) {
        SDL_Event e;
        // The queue is drained in one go, so a Down and its Up can land in the same frame.
        while (SDL_PollEvent(&e) != 0) {
            switch (e.type) {
                case SDL_QUIT:
                    engine_.Quit(0);
                    break;
                case SDL_WINDOWEVENT:
                    engine_.MarkChanged();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    // A mouse press is refused while a finger or the mouse is already down, so one
                    // press cannot start inside another.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                        fingerHeld_ || mouseHeld_) {
                        break;
                    }
                    mouseHeld_ = true;
                    events.push_back(
                        {PointerAction::Down, {static_cast<float>(e.button.x), h - e.button.y}});
                    break;
                case SDL_MOUSEMOTION:
                    // Moves without a held button are passed on too, since the router takes the
                    // pointer's position from them.
                    if (e.motion.which == SDL_TOUCH_MOUSEID || fingerHeld_) {
                        break;
                    }
                    events.push_back(
                        {PointerAction::Move, {static_cast<float>(e.motion.x), h - e.motion.y}});
                    break;
                case SDL_MOUSEBUTTONUP:
                    // An Up whose Down was not accepted is dropped, such as that of a click begun
                    // while a finger was held.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                        !mouseHeld_) {
                        break;
                    }
                    mouseHeld_ = false;
                    events.push_back(
                        {PointerAction::Up, {static_cast<float>(e.button.x), h - e.button.y}});
                    break;
                case SDL_FINGERDOWN:
                    if (fingerHeld_ || mouseHeld_) {
                        break;  // only the first finger is the pointer
                    }
                    fingerHeld_ = true;
                    // Later finger events must match this id, which keeps a second finger from
                    // moving or ending the press.
                    fingerId_ = e.tfinger.fingerId;
                    events.push_back({PointerAction::Down, {e.tfinger.x * w, h - e.tfinger.y * h}});
                    break;
                case SDL_FINGERMOTION:
                    if (fingerHeld_ && e.tfinger.fingerId == fingerId_) {
                        events.push_back(
                            {PointerAction::Move, {e.tfinger.x * w, h - e.tfinger.y * h}});
                    }
                    break;
                case SDL_FINGERUP:
                    if (fingerHeld_ && e.tfinger.fingerId == fingerId_) {
                        fingerHeld_ = false;
                        events.push_back(
                            {PointerAction::Up, {e.tfinger.x * w, h - e.tfinger.y * h}});
                    }
                    break;
                default:
                    break;
            }
        }
    }
    for (const auto& injected : injected_) {
        if (injected.action == PointerAction::Down) {
            // Injected events are paired in the same way: a second Down or a stray Up is skipped,
            // while Moves pass through.
            if (mouseHeld_) {
                continue;
            }
            mouseHeld_ = true;
        } else if (injected.action == PointerAction::Up) {
            if (!mouseHeld_) {
                continue;
            }
            mouseHeld_ = false;
        }
        events.push_back(injected);
    }
    // Without this, the next Poll would deliver the same events again.
    injected_.clear();
}

}  // namespace slotwise::engine
