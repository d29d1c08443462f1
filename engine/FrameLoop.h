#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace slotwise::engine {

class Engine;

// Counters of the work the loop did, for tests and benchmarks.
struct FrameStats {
    uint64_t frames = 0;              // frames run
    uint64_t renderedFrames = 0;      // frames that drew and presented
    uint64_t textRasterisations = 0;  // label texts turned into pixels
    uint64_t pixelsDrawn = 0;         // screen pixels drawn again (a frame drawn whole: all)
};

// The frame loop and the game clock. Step() is one frame and never waits; every platform loop
// calls it: the desktop loop paces it to the target rate, the headless loop runs it back to back
// on a virtual clock (exactly 1/60 s a frame), and a browser calls it once per frame callback.
//
// A frame: platform events and posted callbacks; the clock; start hooks of newly shown objects;
// presses (interface elements top-most first, then the world collider under the pointer);
// per-frame hooks and animations; then due delayed actions, deferred destruction and a queued
// scene load; last, a redraw when anything changed or moves. A script takes its turn at the
// start of a step, between frames, and gives the loop back the frames it waits for.
class FrameLoop {
  public:
    explicit FrameLoop(Engine& engine) : engine_(engine) {}

    // Loads firstScene and runs until Quit (or the window closes), in desktop steps; with a
    // script (--script) the run ends with the script: exit status 0 only when every expect
    // held, 2 when the script is malformed (nothing runs then). Returns the exit status.
    int Run(std::string_view firstScene);
    // One step of the loop, the function every platform loop calls: the script's turn when a
    // script runs, then one frame. Never waits. False once the run is over (a quit was
    // requested, or the script ended: its status is then the exit status).
    bool Step();
    // A step of the desktop loop: Step, then in a windowed run the wait that keeps to the
    // target rate.
    bool PacedStep();
    // Runs exactly n frames now (tests, benchmarks, script commands); paced in a windowed run.
    void RunFrames(int n);
    // Ends the run after the current frame with the given status.
    void Quit(int exitStatus = 0);
    bool QuitRequested() const { return quitRequested_; }
    int ExitStatus() const { return exitStatus_; }
    // Game time in seconds since the run began: exactly frames / 60 in a headless run.
    double Time() const { return time_; }
    // Length of the current frame in seconds.
    float DeltaTime() const { return deltaTime_; }
    // Frames run so far.
    uint64_t FrameCount() const { return stats_.frames; }
    // The frame rate a windowed run paces to (default 60). The headless clock is unaffected.
    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const { return targetFrameRate_; }
    // Work counters.
    const FrameStats& Stats() const { return stats_; }
    FrameStats& MutableStats() { return stats_; }
    // Where the real clock counts from (set when the device opens).
    void ResetRealClock();
    // Runs a script in a game that the platform steps (the browser page's script runner): while
    // it runs, every frame is 1/60 s of game time and waits for nothing, so the script's waits
    // take no real time and block nothing; afterwards the real clock goes on from now. Returns
    // what the script returns.
    int RunScripted(const std::function<int()>& script);

  private:
    void Frame();
    void AdvanceClock();
    // A windowed run waits out the rest of the frame's share of a second after the frame.
    void Pace(uint64_t frameStart) const;

    Engine& engine_;
    FrameStats stats_;
    double time_ = 0.0;
    float deltaTime_ = 0.0f;
    uint64_t frameIndex_ = 0;
    uint64_t lastCounter_ = 0;
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    int exitStatus_ = 0;
    bool scripted_ = false;  // inside RunScripted
};

}  // namespace slotwise::engine
