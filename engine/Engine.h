#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Types.h"
#include "engine/Audio.h"
#include "engine/Geometry.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/RunOptions.h"
#include "engine/Script.h"
#include "engine/Tween.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace slotwise::engine {

namespace detail {
struct Backend;
}

// Counters of the work the loop did, for tests and benchmarks.
struct FrameStats {
    uint64_t frames = 0;              // frames run
    uint64_t renderedFrames = 0;      // frames that drew and presented
    uint64_t textRasterisations = 0;  // label texts turned into pixels
};

// The engine: one main loop with a game clock, the scenes, every object, the world and its
// camera, the interface layers, pointer input, audio, resources and the platform services; in a
// headless run also the script runner and the state dump. One per process at a time; main
// thread only unless an operation says otherwise.
//
// A frame: pointer events and posted callbacks; start hooks of newly shown objects; presses
// (interface elements top-most first, then the world collider under the pointer); per-frame
// hooks and animations; then, between frames, due delayed actions, deferred destruction and a
// queued scene load; last, a redraw when anything changed or moves.
class Engine {
  public:
    using SceneBuilder = std::function<void(Engine& engine)>;

    // Sets up logging, randomness (seed from options, else a random one) and the clock; nothing
    // of SDL yet.
    explicit Engine(RunOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Opens SDL (dummy video and audio drivers when headless), the window or the offscreen
    // surface, the renderer, fonts and audio. False when it cannot (logged). Audio that cannot be
    // opened is logged and the run goes on silent.
    bool Open(std::string_view windowTitle);
    // The options of this run.
    const RunOptions& Options() const { return options_; }

    // ---- Loop ---------------------------------------------------------------------------------

    // Loads firstScene and runs: a script run executes the script (exit status 0 only when every
    // expect held); a headless run without script runs until Quit; a windowed run paces frames
    // to the target rate until the window closes or Quit. Returns the exit status.
    int Run(std::string_view firstScene);
    // Runs exactly n frames now (tests, benchmarks, script commands).
    void RunFrames(int n);
    // Ends the run after the current frame with the given status.
    void Quit(int exitStatus = 0);
    bool QuitRequested() const { return quitRequested_; }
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

    // ---- Scenes -------------------------------------------------------------------------------

    // Registers a scene: builder makes its objects (its layout).
    void RegisterScene(std::string name, SceneBuilder builder);
    // Queues a load, applied between frames: every object that is not long-lived is destroyed
    // with its delayed actions, then the builder runs, then the creation hooks of the new
    // objects and, for shown objects, their start hooks, before the next frame. An unknown name
    // is logged and ignored. A later request in the same frame replaces an earlier one.
    void LoadScene(std::string_view name);
    // Name of the scene shown now (empty before the first load).
    const std::string& CurrentScene() const { return currentScene_; }

    // ---- Objects ------------------------------------------------------------------------------

    // Makes an object (a root when parent is nullptr). Belongs to the current scene unless marked
    // long-lived.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // Makes an interface element: an object with a UiRect, below parent (a layer or another
    // element).
    Object& CreateUiObject(std::string name, Object& parent);
    // Makes a layer root with the given sort order (a Layer component and a full-screen UiRect).
    Object& CreateLayer(std::string name, int sortOrder = 0);
    // Makes an object from a template at a world position (local to parent when one is given;
    // an interface template keeps the rectangle its builder gave it and ignores the position);
    // runs the creation hooks of the whole new tree before returning.
    Object& Instantiate(const Template& recipe, Vec2 worldPosition, Object* parent = nullptr);
    // The first live object of that name (creation order), or nullptr.
    Object* FindObject(std::string_view name) const;
    // The first live object of that name that is shown in the tree, or nullptr.
    Object* FindShownObject(std::string_view name) const;
    // Every live object, in creation order.
    std::vector<Object*> AllObjects() const;

    // ---- World --------------------------------------------------------------------------------

    // The orthographic main camera.
    Camera& MainCamera() { return camera_; }
    // Whether any collider of a shown object covers the world point.
    bool AnyColliderAt(Vec2 world) const;
    // The top-most such collider's object (highest sprite sort order, then latest made), or
    // nullptr.
    Object* ColliderObjectAt(Vec2 world) const;

    // ---- Interface ----------------------------------------------------------------------------

    // Screen pixels per interface unit: screen height / 1334.
    float UiScale() const;
    // The top-most shown interface element that blocks presses under a screen point, or nullptr.
    Object* UiElementAt(Vec2 screen);
    // Whether the screen point lies on an interface element that blocks presses.
    bool IsOverUi(Vec2 screen) { return UiElementAt(screen) != nullptr; }

    // ---- Input --------------------------------------------------------------------------------

    // The primary pointer in this frame.
    const Input& Pointer() const { return input_; }
    // Shortcut: the pointer is over an interface element.
    bool PointerOverUi() const { return input_.PointerOverUi(); }
    // Queues a pointer event through the real input path (the SDL event queue), at a point in
    // top-left screen pixels; it takes effect in the next frame.
    void PushPointer(PointerAction action, Vec2 topLeftPixels);
    // Queues a touch of one finger the same way (SDL finger events). With alsoAsMouse the mouse
    // event that a platform synthesises from a touch is queued too; the engine ignores it, so a
    // touch is one press.
    void PushTouch(PointerAction action, Vec2 topLeftPixels, int64_t finger = 0,
                   bool alsoAsMouse = false);

    // ---- Screen -------------------------------------------------------------------------------

    int ScreenWidth() const { return options_.screenWidth; }
    int ScreenHeight() const { return options_.screenHeight; }
    // Dots per inch: --dpi, else the display's, else 160.
    float ScreenDpi() const { return dpi_; }

    // ---- Services -----------------------------------------------------------------------------

    // The platform log.
    EngineLog& Log() { return log_; }
    // The seeded random source of the run.
    Random& Rng() { return random_; }
    // Callbacks from other threads to the main loop.
    MainThreadQueue& MainThread() { return mainThread_; }
    // Where resource paths start (--assets, else what the game sets).
    void SetResourceRoot(std::filesystem::path root);
    const std::filesystem::path& ResourceRoot() const { return resourceRoot_; }
    // A text resource by path below the root ("Data/Pack0/lst_0" also finds "lst_0.txt");
    // nullopt when missing or unreadable. Paths that leave the root are refused.
    std::optional<std::string> LoadTextResource(std::string_view path) const;
    // A PNG (or other SDL_image format) below the root; nullptr when missing (logged).
    TextureRef LoadTexture(std::string_view path);
    // A texture from RGBA pixels, row by row from the top (width x height entries).
    TextureRef MakeTexture(std::string name, int width, int height,
                           const std::vector<Rgba>& pixels);
    // A texture of one colour.
    TextureRef MakeSolidTexture(std::string name, int width, int height, Rgba color);
    // A sound clip (WAV or OGG) below the root; a silent clip of that name when missing (logged).
    AudioClipRef LoadAudioClip(std::string_view path);
    // A short sine tone with a quick fade-out, for sounds made in code.
    AudioClipRef MakeToneClip(std::string name, float frequencyHz, double seconds);
    // The engine's default font file (DejaVu Sans).
    const std::string& DefaultFont() const { return defaultFont_; }
    // Opens an address in the system's browser through SDL_OpenURL (never a shell). Headless runs
    // only record it (state dump "openedUrls").
    void OpenUrl(std::string_view url);

    // ---- Drawing ------------------------------------------------------------------------------

    // Something visible changed: the next frame redraws. Setters of built-in components call it.
    void MarkChanged() { changed_ = true; }
    // Draws the current state (when needed) and saves it as a PNG of the screen's size.
    bool SaveScreenshot(const std::filesystem::path& file);
    // The colour the screen is cleared to.
    void SetClearColor(Rgba color);
    // The screen as it is now (drawn first when something changed): RGBA pixels row by row from
    // the top, ScreenWidth() x ScreenHeight(); empty without a screen.
    std::vector<Rgba> ReadScreen();
    // Clears to the clear colour and presents, nothing else: the floor cost of a frame, for
    // benchmarks.
    void PresentClearScreen();

    // ---- State dump and scripts ---------------------------------------------------------------

    // The state dump: scene, time, frame, screen, settings, layers (names of shown layers),
    // labels (every shown label's text by object name; repeated names get "#2", "#3"), audio
    // (plays per clip name), openedUrls, then every registered section.
    nlohmann::json StateDump();
    // Adds (or replaces) a top-level section of the dump; "settings" replaces the default empty
    // settings object.
    void AddDumpSection(std::string name, std::function<nlohmann::json()> section);
    // Adds (or replaces) a script command; usage is shown in errors about it.
    void AddScriptCommand(std::string name, ScriptCommand handler, std::string usage = {});
    // Runs a script file: returns 0 when every command ran and every expect held, 1 when an
    // expect failed or a command failed, 2 when the file cannot be read. Messages go to stderr.
    int RunScript(const std::filesystem::path& file);
    // Runs script text (the same rules; name is used in messages).
    int RunScriptText(const std::string& text, const std::string& name);

    // ---- Engine use ---------------------------------------------------------------------------

    // Counts a played clip for the dump and hands it to the mixer.
    void PlayClip(const AudioClip& clip, float volume);
    // Layout must be recomputed before the next geometry query or drawing.
    void MarkLayoutDirty() { layoutDirty_ = true; }
    // Recomputes grid and row layouts when something changed.
    void UpdateLayout();
    // Registers delayed actions and bookkeeping for Object.
    struct DelayedAction {
        double due = 0.0;
        uint64_t order = 0;
        ObjectRef owner;
        std::function<void()> action;
    };
    void AddDelayed(Object& owner, double seconds, std::function<void()> action);
    void DropDelayedOf(const Object& owner, bool withDescendants);
    int PendingActionsOf(const Object& owner) const;
    void ObjectDestroyed(Object& object);
    void ComponentAttached(Object& object, Component& component);
    void ShownChanged(Object& object);

  private:
    struct Impl;
    void Frame();
    void ApplySceneLoad();
    void RunCreateHooks();
    void RunStartHooks();
    void ProcessEvents();
    void DispatchPress();
    void Render();
    void FreeDestroyed();

    RunOptions options_;
    EngineLog log_;
    Random random_;
    MainThreadQueue mainThread_;
    Camera camera_;
    Input input_;
    FrameStats stats_;
    float dpi_ = 160.0f;
    double time_ = 0.0;
    float deltaTime_ = 0.0f;
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    int exitStatus_ = 0;
    bool changed_ = true;
    bool layoutDirty_ = true;
    std::string currentScene_;
    std::string defaultFont_;
    std::filesystem::path resourceRoot_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace slotwise::engine
