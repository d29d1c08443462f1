#include "engine/FrameLoop.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/System.h"

namespace slotwise::engine {

namespace {

constexpr double HEADLESS_FRAME_SECONDS = 1.0 / 60.0;
constexpr double MAX_FRAME_SECONDS = 0.25;  // a stall (debugger, suspend) is not game time

}  // namespace

int FrameLoop::Run(std::string_view firstScene) {
    Scenes& scenes = engine_.GetScenes();
    scenes.Load(firstScene);
    scenes.ApplyLoad();
    if (engine_.Options().scriptFile) {
        if (const int status = engine_.GetHarness().StartScript(*engine_.Options().scriptFile);
            status != 0) {
            return status;
        }
    }
    while (PacedStep()) {
    }
    Harness& harness = engine_.GetHarness();
    if (harness.ScriptRunning()) {
        // A signal or the window's close ended the run: a script cut short has not passed.
        std::fprintf(stderr, "The run ended before its script did\n");
        harness.StopScript();
        return exitStatus_ != 0 ? exitStatus_ : 1;
    }
    return exitStatus_;
}

bool FrameLoop::Step() {
    if (quitRequested_) {
        return false;
    }
    Harness& harness = engine_.GetHarness();
    if (harness.ScriptRunning() && !harness.ScriptTurn()) {
        Quit(harness.ScriptStatus());  // the script is over, and with it the run
        return false;
    }
    Frame();
    harness.FrameRan();
    return !quitRequested_;
}

bool FrameLoop::PacedStep() {
    const bool paced = engine_.GetDevice().Windowed() && !scripted_;
    const uint64_t start = paced ? detail::ClockTicks() : 0;
    const bool goOn = Step();
    if (paced && goOn) {
        Pace(start);
    }
    return goOn;
}

void FrameLoop::RunFrames(int n) {
    for (int i = 0; i < n && !quitRequested_; ++i) {
        const bool paced = engine_.GetDevice().Windowed() && !scripted_;
        const uint64_t start = paced ? detail::ClockTicks() : 0;
        Frame();
        if (paced) {
            Pace(start);
        }
    }
}

void FrameLoop::Quit(int exitStatus) {
    quitRequested_ = true;
    exitStatus_ = exitStatus;
}

void FrameLoop::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate_ = framesPerSecond > 0 ? std::min(framesPerSecond, 240) : 60;
}

void FrameLoop::ResetRealClock() {
    lastCounter_ = detail::ClockTicks();
}

int FrameLoop::RunScripted(const std::function<int()>& script) {
    const bool outer = scripted_;
    scripted_ = true;
    const int status = script();
    scripted_ = outer;
    if (!outer) {
        ResetRealClock();
    }
    return status;
}

void FrameLoop::Pace(uint64_t frameStart) const {
    // A windowed run keeps to the target rate; an idle screen then costs almost nothing.
    const double elapsed = static_cast<double>(detail::ClockTicks() - frameStart) /
                           static_cast<double>(detail::ClockTicksPerSecond());
    const double target = 1.0 / targetFrameRate_;
    if (elapsed < target) {
        detail::SleepMilliseconds(static_cast<uint32_t>((target - elapsed) * 1000.0));
    }
}

void FrameLoop::AdvanceClock() {
    ++frameIndex_;
    // Without a window a player sees, nothing waits for real time: each frame is 1/60 s.
    const bool virtualClock = !engine_.GetDevice().Windowed();
    if (virtualClock) {
        deltaTime_ = static_cast<float>(HEADLESS_FRAME_SECONDS);
        time_ = static_cast<double>(frameIndex_) * HEADLESS_FRAME_SECONDS;
        return;
    }
    if (scripted_) {
        // The game time so far came from the real clock: go on from there.
        deltaTime_ = static_cast<float>(HEADLESS_FRAME_SECONDS);
        time_ += HEADLESS_FRAME_SECONDS;
        return;
    }
    const uint64_t now = detail::ClockTicks();
    double dt = static_cast<double>(now - lastCounter_) /
                static_cast<double>(detail::ClockTicksPerSecond());
    lastCounter_ = now;
    dt = std::clamp(dt, 0.0, MAX_FRAME_SECONDS);
    deltaTime_ = static_cast<float>(dt);
    time_ += dt;
}

void FrameLoop::Frame() {
    Scenes& scenes = engine_.GetScenes();
    engine_.GetPointerInput().Poll();
    engine_.MainThread().RunPending();
    AdvanceClock();

    scenes.RunCreateHooks();
    scenes.RunStartHooks();
    PointerInput& input = engine_.GetPointerInput();
    // Keys act through taps, which join the pointer's presses of the frame.
    std::vector<PointerEvent> taps;
    engine_.GetKeyboard().Handle(input.FrameEvents(), input.FrameKeys(), input.FrameWheel(), taps);
    if (taps.empty()) {
        engine_.Presses().Dispatch(input.FrameEvents());
    } else {
        std::vector<PointerEvent> events = input.FrameEvents();
        events.insert(events.end(), taps.begin(), taps.end());
        engine_.Presses().Dispatch(events);
    }
    scenes.RunUpdateHooks(deltaTime_);
    scenes.RunCreateHooks();
    engine_.Delayed().RunDue(time_, [&scenes] { scenes.RunCreateHooks(); });

    scenes.FreeDestroyed();
    scenes.ApplyLoad();
    scenes.RelayoutIfResized();
    ++stats_.frames;
    engine_.GetKeyboard().PlaceRing();
    const bool drawing = engine_.GetRenderer().Changed();
    engine_.GetRenderer().PresentIfChanged();
    // A frame that draws nothing has time for work put off until it is needed.
    if (!drawing) {
        engine_.Resources().DoIdleWork();
    }
}

}  // namespace slotwise::engine
