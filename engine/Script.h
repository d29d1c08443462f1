#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace slotwise::engine {

class Engine;

// What a script command handler can do: real pointer input, frames and the engine itself.
// Script coordinates are screen pixels with the origin at the top-left, as in a screenshot.
class ScriptContext {
  public:
    ScriptContext(Engine& engine, int lineNumber, std::string line)
        : engine_(engine), lineNumber_(lineNumber), line_(std::move(line)) {}

    // The engine being driven.
    Engine& GetEngine() const { return engine_; }
    // Pointer down at (x, y) top-left pixels, one frame, pointer up, one frame.
    void Tap(float x, float y);
    // The same at a point in engine screen coordinates (origin bottom-left, y up), for handlers
    // that compute positions from objects.
    void TapScreenPoint(Vec2 screen);
    // Press at (x1, y1), move to (x2, y2) over seconds of frames, release (top-left pixels).
    void Drag(float x1, float y1, float x2, float y2, double seconds);
    // Runs n frames.
    void RunFrames(int n);
    // Runs frames for seconds of game time.
    void Wait(double seconds);
    // The 1-based line number and text of the command being run.
    int LineNumber() const { return lineNumber_; }
    const std::string& Line() const { return line_; }

  private:
    Engine& engine_;
    int lineNumber_;
    std::string line_;
};

// A script command: gets the words after the command's name; returns an empty string on
// success, or an error message (the run then stops with that message, naming the line).
using ScriptCommand =
    std::function<std::string(ScriptContext& context, const std::vector<std::string>& args)>;

}  // namespace slotwise::engine
