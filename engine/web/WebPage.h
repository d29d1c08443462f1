#pragma once

#include <functional>
#include <string>

namespace slotwise::engine::web {

// The browser page the game runs in (a WebAssembly build only). The page's script (web/app.js)
// provides the other half of each of these.

// The screen the game draws on: the page's viewport in portrait (a phone-shaped column of it
// when the viewport is wider than tall) in device pixels, so text is sharp, and the density of
// a phone's screen at that device pixel ratio (160 dots per inch per CSS pixel ratio).
struct Viewport {
    int width = 540;
    int height = 960;
    float dpi = 160.0f;
};
Viewport PageViewport();

// Whether the page runs on a touch screen whose browser can pulse the vibration motor, and one
// pulse of it.
bool PageCanVibrate();
void PageVibrate(int milliseconds);

// Sends every log line to the browser's console at its level (info, warn, error).
void SendLogToConsole();

// Where the page keeps the preferences folder in the virtual file system. The page loads it
// from the browser's lasting storage (IndexedDB) before the game starts.
const char* PreferencesFolder();

// Copies the preferences folder to the browser's lasting storage. It returns at once; the copy
// finishes in the background, and a copy asked for while one runs follows it.
void CopyPreferencesToStorage();

// Hands the loop to the browser: step runs once per frame callback of the page, until it
// returns false. Never returns to the caller; the caller's locals stay alive.
[[noreturn]] void RunInFrameCallbacks(std::function<bool()> step);

// Tells the page the first frame is drawn (it then shows the canvas and notes the time).
void FirstFrameDrawn();

// Tells the page which screen (scene) is shown, whenever that changes (the page shows its
// install button on the title screen only).
void SceneShown(const std::string& name);

// A named moment of the start on the page's timeline (performance.mark), which the browser's
// profiler and bench/browser_bench.py read.
void MarkMoment(const char* name);

// Stops the frame callbacks while the page is hidden, and starts them again.
void PauseFrames(bool paused);

}  // namespace slotwise::engine::web
