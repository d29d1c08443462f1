// What a script command handler does through its context: taps, drags and waits as real pointer
// input between frames.
#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Script.h"

namespace slotwise::engine {

ScriptTask ScriptContext::Tap(float x, float y) {
    engine_.PushPointer(PointerAction::Down, {x, y});
    co_await RunFrames(1);
    engine_.PushPointer(PointerAction::Up, {x, y});
    co_await RunFrames(1);
    co_return std::string();
}

namespace {

// A screen point (origin bottom-left) as the window pixel (from the top-left) that shows it.
Vec2 WindowPointOf(const Engine& engine, Vec2 screen) {
    return engine.GetDevice().ScreenToWindow(
        {screen.x, static_cast<float>(engine.ScreenHeight()) - screen.y});
}

}  // namespace

ScriptTask ScriptContext::TapScreenPoint(Vec2 screen) {
    const Vec2 at = WindowPointOf(engine_, screen);
    co_return co_await Tap(at.x, at.y);
}

ScriptTask ScriptContext::DragScreenPoints(Vec2 from, Vec2 to, double seconds) {
    const Vec2 a = WindowPointOf(engine_, from);
    const Vec2 b = WindowPointOf(engine_, to);
    co_return co_await Drag(a.x, a.y, b.x, b.y, seconds);
}

ScriptTask ScriptContext::Drag(float x1, float y1, float x2, float y2, double seconds) {
    engine_.PushPointer(PointerAction::Down, {x1, y1});
    co_await RunFrames(1);
    const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        engine_.PushPointer(PointerAction::Move, {x1 + (x2 - x1) * t, y1 + (y2 - y1) * t});
        co_await RunFrames(1);
    }
    engine_.PushPointer(PointerAction::Up, {x2, y2});
    co_await RunFrames(1);
    co_return std::string();
}

ScriptTask ScriptContext::Wait(double seconds) {
    if (!engine_.GetDevice().Windowed()) {
        co_await RunFrames(std::max(0, static_cast<int>(std::lround(seconds * 60.0))));
        co_return std::string();
    }
    // A windowed run's clock is real time: let paced frames run until that much has passed.
    const double until = engine_.Time() + seconds - 1e-6;
    while (engine_.Time() < until) {
        co_await RunFrames(1);
    }
    co_return std::string();
}

}  // namespace slotwise::engine
