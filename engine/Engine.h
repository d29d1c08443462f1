#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Types.h"
#include "engine/Audio.h"
#include "engine/DelayedActions.h"
#include "engine/Device.h"
#include "engine/FrameLoop.h"
#include "engine/Geometry.h"
#include "engine/Harness.h"
#include "engine/Input.h"
#include "engine/Keyboard.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/PointerInput.h"
#include "engine/PressRouter.h"
#include "engine/Renderer.h"
#include "engine/ResourceLoader.h"
#include "engine/Resources.h"
#include "engine/RunOptions.h"
#include "engine/Scenes.h"
#include "engine/Script.h"
#include "engine/ShowTransition.h"
#include "engine/Tween.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace slotwise::engine {

// The engine: the one object a game holds. It owns the parts below, makes them in this order
// (and takes them down in the reverse one), and hands them out by reference; the operations
// under the parts' accessors are shortcuts to the part that does the work. One per process at a
// time; main thread only unless an operation says otherwise.
//
//   Device          the screen's and the window's sizes over the run's Display (a window, or
//                   a headless run's offscreen screen, chosen once), audio output, URL opener
//   ResourceLoader  textures, fonts, audio clips and text files below the resource root
//   Renderer        what must be redrawn, drawing, screenshots
//   DelayedActions  actions that run a given game time from now
//   Scenes          scenes, every object, their hooks, layout and deferred destruction
//   PointerInput    platform events turned into the frame's pointer events
//   PressRouter     where a press goes: interface elements first, then world colliders
//   Harness         the state dump, script commands and the script runner
//   Keyboard        keys and the mouse wheel: the way back, focus, full screen
//   FrameLoop       the game clock and the one frame step every platform loop calls
class Engine {
  public:
    using SceneBuilder = Scenes::SceneBuilder;

    // Sets up logging, randomness (seed from options, else a random one) and the clock; nothing
    // of SDL yet.
    explicit Engine(RunOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Opens the device (see Device::Open). False when it cannot (logged).
    bool Open(std::string_view windowTitle) { return device_.Open(windowTitle); }
    // The options of this run.
    const RunOptions& Options() const { return options_; }

    // ---- The parts ----------------------------------------------------------------------------

    Device& GetDevice() { return device_; }
    const Device& GetDevice() const { return device_; }
    ResourceLoader& Resources() { return resources_; }
    const ResourceLoader& Resources() const { return resources_; }
    Renderer& GetRenderer() { return renderer_; }
    DelayedActions& Delayed() { return delayed_; }
    Scenes& GetScenes() { return scenes_; }
    const Scenes& GetScenes() const { return scenes_; }
    PointerInput& GetPointerInput() { return pointerInput_; }
    PressRouter& Presses() { return presses_; }
    const PressRouter& Presses() const { return presses_; }
    Harness& GetHarness() { return harness_; }
    Keyboard& GetKeyboard() { return keyboard_; }
    FrameLoop& Loop() { return loop_; }
    const FrameLoop& Loop() const { return loop_; }

    // ---- Services of the run ------------------------------------------------------------------

    // The platform log.
    EngineLog& Log() { return log_; }
    // The seeded random source of the run.
    Random& Rng() { return random_; }
    // Callbacks from other threads to the main loop.
    MainThreadQueue& MainThread() { return mainThread_; }
    // The orthographic main camera.
    Camera& MainCamera() { return camera_; }
    const Camera& MainCamera() const { return camera_; }
    // The game's screen in pixels: after the window was resized, the open screen's next build
    // (a load, or its relayout) takes the window's new play area (Device).
    int ScreenWidth() const { return device_.ScreenWidth(); }
    int ScreenHeight() const { return device_.ScreenHeight(); }
    // Dots per inch: --dpi, else the display's, else 160.
    float ScreenDpi() const { return device_.Dpi(); }

    // ---- Loop (FrameLoop) ---------------------------------------------------------------------

    int Run(std::string_view firstScene) { return loop_.Run(firstScene); }
    void RunFrames(int n) { loop_.RunFrames(n); }
    void Quit(int exitStatus = 0) { loop_.Quit(exitStatus); }
    // The way back from the screen as it stands (Keyboard::GoBack): Escape, or a platform's
    // back gesture. False when there is none.
    bool GoBack() { return keyboard_.GoBack(); }
    bool QuitRequested() const { return loop_.QuitRequested(); }
    double Time() const { return loop_.Time(); }
    float DeltaTime() const { return loop_.DeltaTime(); }
    uint64_t FrameCount() const { return loop_.FrameCount(); }
    void SetTargetFrameRate(int framesPerSecond) { loop_.SetTargetFrameRate(framesPerSecond); }
    int TargetFrameRate() const { return loop_.TargetFrameRate(); }
    const FrameStats& Stats() const { return loop_.Stats(); }

    // ---- Scenes and objects (Scenes) ----------------------------------------------------------

    void RegisterScene(std::string name, SceneBuilder builder) {
        scenes_.Register(std::move(name), std::move(builder));
    }
    void LoadScene(std::string_view name) { scenes_.Load(name); }
    const std::string& CurrentScene() const { return scenes_.Current(); }
    Object& CreateObject(std::string name, Object* parent = nullptr) {
        return scenes_.CreateObject(std::move(name), parent);
    }
    Object& CreateUiObject(std::string name, Object& parent) {
        return scenes_.CreateUiObject(std::move(name), parent);
    }
    Object& CreateLayer(std::string name, int sortOrder = 0) {
        return scenes_.CreateLayer(std::move(name), sortOrder);
    }
    Object& Instantiate(const Template& recipe, Vec2 worldPosition, Object* parent = nullptr) {
        return scenes_.Instantiate(recipe, worldPosition, parent);
    }
    Object* FindObject(std::string_view name) const { return scenes_.Find(name); }
    Object* FindShownObject(std::string_view name) const { return scenes_.FindShown(name); }
    std::vector<Object*> AllObjects() const { return scenes_.All(); }
    void MarkLayoutDirty() { scenes_.MarkLayoutDirty(); }
    void UpdateLayout() { scenes_.UpdateLayout(); }
    void UpdateLayoutFor(Object& object) { scenes_.UpdateLayoutFor(object); }

    // ---- Presses and the pointer (PressRouter, PointerInput) ----------------------------------

    bool AnyColliderAt(Vec2 world) const { return presses_.ColliderObjectAt(world) != nullptr; }
    Object* ColliderObjectAt(Vec2 world) const { return presses_.ColliderObjectAt(world); }
    // Screen pixels per interface unit: screen height / 1334.
    float UiScale() const { return presses_.UiScale(); }
    Object* UiElementAt(Vec2 screen) { return presses_.UiElementAt(screen); }
    bool IsOverUi(Vec2 screen) { return presses_.UiElementAt(screen) != nullptr; }
    const Input& Pointer() const { return presses_.Pointer(); }
    bool PointerOverUi() const { return presses_.Pointer().PointerOverUi(); }
    // Pointer input at a point of the window in pixels from its top-left (in a plain headless run
    // the window is the screen).
    void PushPointer(PointerAction action, Vec2 topLeftPixels) {
        pointerInput_.PushPointer(action, topLeftPixels);
    }
    void PushTouch(PointerAction action, Vec2 topLeftPixels, int64_t finger = 0,
                   bool alsoAsMouse = false) {
        pointerInput_.PushTouch(action, topLeftPixels, finger, alsoAsMouse);
    }

    // ---- Resources (ResourceLoader) and platform services (Device) ----------------------------

    void SetResourceRoot(std::filesystem::path root) { resources_.SetRoot(std::move(root)); }
    const std::filesystem::path& ResourceRoot() const { return resources_.Root(); }
    std::optional<std::string> LoadTextResource(std::string_view path) const {
        return resources_.LoadText(path);
    }
    TextRead ReadTextResource(std::string_view path, size_t maxBytes) const {
        return resources_.ReadText(path, maxBytes);
    }
    TextureRef LoadTexture(std::string_view path) { return resources_.LoadTexture(path); }
    TextureRef MakeTexture(std::string name, int width, int height,
                           const std::vector<Rgba>& pixels) {
        return resources_.MakeTexture(std::move(name), width, height, pixels);
    }
    TextureRef MakeSolidTexture(std::string name, int width, int height, Rgba color) {
        return resources_.MakeSolidTexture(std::move(name), width, height, color);
    }
    AudioClipRef LoadAudioClip(std::string_view path) { return resources_.LoadAudioClip(path); }
    AudioClipRef MakeToneClip(std::string name, float frequencyHz, double seconds) {
        return resources_.MakeToneClip(std::move(name), frequencyHz, seconds);
    }
    const std::string& DefaultFont(bool bold = false) const { return resources_.DefaultFont(bold); }
    std::optional<std::vector<int>> GlyphAdvances(const std::string& fontFile, int pixelSize,
                                                  std::u32string_view characters) const {
        return resources_.GlyphAdvances(fontFile, pixelSize, characters);
    }
    void PlayClip(const AudioClip& clip, float volume) { device_.PlayClip(clip, volume); }
    void OpenUrl(std::string_view url) { device_.OpenUrl(url); }

    // ---- Drawing (Renderer) -------------------------------------------------------------------

    void MarkChanged() { renderer_.MarkChanged(); }
    bool SaveScreenshot(const std::filesystem::path& file) {
        return renderer_.SaveScreenshot(file);
    }
    void SetClearColor(Rgba color) { renderer_.SetClearColor(color); }
    std::vector<Rgba> ReadScreen() { return renderer_.ReadScreen(); }
    void PresentClearScreen() { renderer_.PresentClearScreen(); }

    // ---- State dump and scripts (Harness) -----------------------------------------------------

    nlohmann::json StateDump() { return harness_.StateDump(); }
    void AddDumpSection(std::string name, std::function<nlohmann::json()> section) {
        harness_.AddDumpSection(std::move(name), std::move(section));
    }
    void AddScriptCommand(std::string name, ScriptCommand handler, std::string usage = {},
                          std::optional<std::vector<ScriptArg>> shape = std::nullopt) {
        harness_.AddScriptCommand(std::move(name), std::move(handler), std::move(usage),
                                  std::move(shape));
    }
    int RunScript(const std::filesystem::path& file) { return harness_.RunScript(file); }
    int RunScriptText(const std::string& text, const std::string& name) {
        return harness_.RunScriptText(text, name);
    }

    // ---- Object bookkeeping (DelayedActions, Scenes) ------------------------------------------

    void AddDelayed(Object& owner, double seconds, std::function<void()> action) {
        delayed_.Add(owner, seconds, std::move(action));
    }
    void DropDelayedOf(const Object& owner, bool withDescendants) {
        delayed_.DropOf(owner, withDescendants);
    }
    int PendingActionsOf(const Object& owner) const { return delayed_.PendingOf(owner); }
    void ObjectDestroyed(Object& object) { scenes_.ObjectDestroyed(object); }
    void ComponentAttached(Object& object, Component& component) {
        scenes_.ComponentAttached(object, component);
    }
    void ShownChanged(Object& object) { scenes_.ShownChanged(object); }

  private:
    RunOptions options_;
    EngineLog log_;
    Random random_;
    MainThreadQueue mainThread_;
    Camera camera_;
    Device device_;
    ResourceLoader resources_;
    Renderer renderer_;
    DelayedActions delayed_;
    Scenes scenes_;
    PointerInput pointerInput_;
    PressRouter presses_;
    Harness harness_;
    Keyboard keyboard_;
    FrameLoop loop_;
};

}  // namespace slotwise::engine
