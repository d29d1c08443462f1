#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Geometry.h"
#include "engine/ScriptTask.h"

namespace slotwise::engine {

class Engine;

namespace detail {
// Where a running script waits: the coroutine to resume and the frames still to run first.
struct ScriptWait {
    coro::coroutine_handle<> resumeAt;
    int framesLeft = 0;
};
}  // namespace detail

// co_await it to let n frames run (none when n <= 0).
class FramesAwaiter {
  public:
    FramesAwaiter(detail::ScriptWait& wait, int frames) : wait_(wait), frames_(frames) {}
    bool await_ready() const noexcept { return frames_ <= 0; }
    void await_suspend(coro::coroutine_handle<> awaiting) noexcept {
        wait_.resumeAt = awaiting;
        wait_.framesLeft = frames_;
    }
    void await_resume() const noexcept {}

  private:
    detail::ScriptWait& wait_;
    int frames_;
};

// What a script command handler can do: real pointer input, frames and the engine itself.
// Script coordinates are window pixels with the origin at the top-left, as in a screenshot (in
// a plain headless run the window is the screen).
// Every operation that takes frames is awaited: co_await context.Tap(x, y).
class ScriptContext {
  public:
    ScriptContext(Engine& engine, detail::ScriptWait& wait, int lineNumber, std::string line)
        : engine_(engine), wait_(wait), lineNumber_(lineNumber), line_(std::move(line)) {}

    // The engine being driven.
    Engine& GetEngine() const { return engine_; }
    // Pointer down at (x, y) top-left pixels, one frame, pointer up, one frame.
    ScriptTask Tap(float x, float y);
    // The same at a point in engine screen coordinates (origin bottom-left, y up), for handlers
    // that compute positions from objects.
    ScriptTask TapScreenPoint(Vec2 screen);
    // Press at (x1, y1), move to (x2, y2) over seconds of frames, release (top-left pixels).
    ScriptTask Drag(float x1, float y1, float x2, float y2, double seconds);
    // The same between two points in engine screen coordinates (origin bottom-left, y up).
    ScriptTask DragScreenPoints(Vec2 from, Vec2 to, double seconds);
    // Lets n frames run.
    FramesAwaiter RunFrames(int n) { return FramesAwaiter(wait_, n); }
    // Lets frames run for seconds of game time.
    ScriptTask Wait(double seconds);
    // The 1-based line number and text of the command being run.
    int LineNumber() const { return lineNumber_; }
    const std::string& Line() const { return line_; }

  private:
    Engine& engine_;
    detail::ScriptWait& wait_;
    int lineNumber_;
    std::string line_;
};

// What one word after a game command's name must be; the whole script is checked against the
// shapes before its first line runs.
enum class ScriptArg {
    Integer,          // a whole number that fits 32 bits
    Word,             // any word
    OptionalInteger,  // an Integer that may be left off (last words only)
};

// A script command: gets the words after the command's name; its task ends with an empty string
// on success, or an error message (the run then stops with that message, naming the line).
// A handler that needs no frames returns ScriptTask::Finished(result).
using ScriptCommand =
    std::function<ScriptTask(ScriptContext& context, const std::vector<std::string>& args)>;

}  // namespace slotwise::engine
