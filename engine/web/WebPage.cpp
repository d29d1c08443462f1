#include "engine/web/WebPage.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace slotwise::engine::web {

namespace {

// The page's layout rule lives in web/app.js (slotwiseLayout), so the canvas and the game agree
// on the size; it answers in device pixels.
// The bodies below are JavaScript, which clang-format would take for C++ and break (=== becomes
// == =), so it leaves them as written.
// clang-format off
EM_JS(int, PageScreenWidth, (), { return Module.slotwiseLayout().deviceWidth; });
EM_JS(int, PageScreenHeight, (), { return Module.slotwiseLayout().deviceHeight; });
EM_JS(double, PagePixelRatio, (), { return Module.slotwiseLayout().pixelRatio; });

EM_JS(void, ConsoleWrite, (int level, const char* text), {
    const line = UTF8ToString(text);
    if (level >= 2) {
        console.error(line);
    } else if (level == 1) {
        console.warn(line);
    } else {
        console.info(line);
    }
});

EM_JS(void, PageSyncPreferences, (), { Module.slotwiseSyncPrefs(); });
EM_JS(int, PageHasVibration, (), {
    return (typeof navigator.vibrate === 'function' && (navigator.maxTouchPoints || 0) > 0) ? 1
                                                                                            : 0;
});
EM_JS(void, PagePulse, (int milliseconds), {
    if (typeof navigator.vibrate === 'function') {
        navigator.vibrate(milliseconds);
    }
});
EM_JS(void, PageFirstFrame, (), { Module.slotwiseFirstFrame(); });
EM_JS(void, PageScene, (const char* name), {
    if (Module.slotwiseScene) Module.slotwiseScene(UTF8ToString(name));
});
EM_JS(void, PageMark, (const char* name), {
    if (typeof performance !== 'undefined' && performance.mark) performance.mark(UTF8ToString(name));
});
// clang-format on

void LogToConsole(void*, int, SDL_LogPriority priority, const char* message) {
    const int level = priority >= SDL_LOG_PRIORITY_ERROR  ? 2
                      : priority == SDL_LOG_PRIORITY_WARN ? 1
                                                          : 0;
    ConsoleWrite(level, message);
}

std::function<bool()>& Step() {
    static std::function<bool()> step;
    return step;
}

void FrameCallback() {
    if (!Step() || !Step()()) {
        emscripten_cancel_main_loop();
    }
}

}  // namespace

Viewport PageViewport() {
    Viewport v;
    v.width = std::clamp(PageScreenWidth(), 64, 8192);
    v.height = std::clamp(PageScreenHeight(), 64, 8192);
    const double ratio = PagePixelRatio();
    v.dpi = static_cast<float>(160.0 * (std::isfinite(ratio) && ratio > 0.0 ? ratio : 1.0));
    return v;
}

void SendLogToConsole() {
    SDL_LogSetOutputFunction(LogToConsole, nullptr);
}

bool PageCanVibrate() {
    return PageHasVibration() == 1;
}

void PageVibrate(int milliseconds) {
    PagePulse(milliseconds);
}

const char* PreferencesFolder() {
    return "/prefs";
}

void CopyPreferencesToStorage() {
    PageSyncPreferences();
}

void RunInFrameCallbacks(std::function<bool()> step) {
    Step() = std::move(step);
    // 0 frames per second: the browser's own frame callback (requestAnimationFrame) paces the
    // loop. Simulating an infinite loop leaves the caller's stack frame in place.
    emscripten_set_main_loop(FrameCallback, 0, 1);
    __builtin_unreachable();
}

void FirstFrameDrawn() {
    PageFirstFrame();
}

void SceneShown(const std::string& name) {
    PageScene(name.c_str());
}

void MarkMoment(const char* name) {
    PageMark(name);
}

void PauseFrames(bool paused) {
    if (paused) {
        emscripten_pause_main_loop();
    } else {
        emscripten_resume_main_loop();
    }
}

}  // namespace slotwise::engine::web
