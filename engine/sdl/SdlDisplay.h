#pragma once

// The displays a run can have, all on SDL: a real window, the browser page's canvas and a
// headless run's offscreen screen on SDL's dummy video and audio drivers. Each is also the
// frame's way to the player (FrameOutput). What they share (the libraries, the mixer, the
// session's textures and fonts) is SdlDisplay. MakeDisplay chooses one, once.

#include <memory>

#include "engine/Display.h"
#include "engine/sdl/Backend.h"

namespace slotwise::engine {

class EngineLog;
struct RunOptions;

namespace detail {

class SdlDisplay : public Display, public FrameOutput {
  public:
    explicit SdlDisplay(Engine& engine) : engine_(engine) {}
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    bool SessionOpen() const override { return sdlOpen_; }
    void Play(AudioData& clip, float volume) override;
    bool AudioOpen() const override { return backend_ && backend_->audioOpen; }
    detail::Backend* Backend() const override { return backend_.get(); }

  protected:
    // Starts SDL's video and events, one pointer for touch and mouse; false when it cannot
    // (logged).
    bool StartSession();
    // The session of a new generation, drawn through this display's frame output, with the font
    // renderer, the picture decoder and the mixer opened (what fails is logged).
    void OpenLibraries();
    // Queues a size event for the window, as the system would send it.
    bool QueueWindowSize(int width, int height);
    // A screen drawn on the CPU made again at a new size, with a renderer of a new generation
    // (nothing before the first one is made).
    void RemakeOffscreen(int width, int height);
    // A number no session of this run has had: rasters and chunks of another one are stale.
    static uint64_t NextGeneration();

    const RunOptions& Options() const;
    EngineLog& Log() const;

    Engine& engine_;
    std::unique_ptr<detail::Backend> backend_;

  private:
    bool sdlOpen_ = false;
};

// A real window, drawn by the graphics card's renderer into a frame texture that is kept from
// frame to frame, so that only what changed is drawn into it again.
class WindowDisplay : public SdlDisplay {
  public:
    using SdlDisplay::SdlDisplay;
    bool Open(std::string_view windowTitle, int screenWidth, int screenHeight) override;
    bool OpenScreen(int, int) override { return true; }
    std::optional<WindowMeasure> SimulatedWindow() const override { return std::nullopt; }
    bool Windowed() const override { return backend_ && backend_->window != nullptr; }
    std::optional<WindowMeasure> Measure() const override;
    std::optional<float> DisplayDpi() const override;
    bool RequestWindowSize(int width, int height, float pixelsPerPoint) override;
    void SetWindowIcon(const std::filesystem::path& picture) override;
    bool SetFullscreen(bool fullscreen) override;
    void ScreenResized(int, int) override {}
    void OpenUrl(const std::string& address) override;

    bool KeepsPixels() const override { return false; }
    bool BeginFrame(int width, int height) override;
    // Clears the window to clear and shows the frame texture at frameRect (scaled smoothly when
    // its size differs). The window's own pixels are not kept after a present, so the whole
    // frame is shown every time.
    void ShowFrame(Rgba clear, const SDL_Rect& frameRect) override;
    void ClearWindow(Rgba) override {}

  protected:
    // StartSession, and when it fails, the player told on the terminal how to run the game.
    bool StartWindowSession();
};

#ifdef __EMSCRIPTEN__
// The browser page's canvas (engine/sdl/PageDisplay.cpp). A page is drawn on the CPU, as a
// headless run is, and only the places that changed are copied to the canvas, which keeps its
// pixels from one frame to the next: a browser without a graphics card would otherwise draw the
// whole screen in software at every frame. A frame that changed nothing is not shown at all.
class PageDisplay final : public WindowDisplay {
  public:
    using WindowDisplay::WindowDisplay;
    bool Open(std::string_view windowTitle, int screenWidth, int screenHeight) override;
    // The offscreen screen is made at the first screen's size.
    bool OpenScreen(int width, int height) override;
    std::optional<WindowMeasure> Measure() const override;
    void ScreenResized(int width, int height) override;

    bool KeepsPixels() const override { return true; }
    bool BeginFrame(int, int) override { return true; }
    void ShowFrame(Rgba clear, const SDL_Rect& frameRect) override;
    void ClearWindow(Rgba clear) override;
};
#endif

// A run without a window: the screen is an offscreen surface drawn by SDL's software renderer,
// remade at each new screen size; the simulated window (--window) is only numbers.
class HeadlessDisplay final : public SdlDisplay {
  public:
    using SdlDisplay::SdlDisplay;
    bool Open(std::string_view windowTitle, int screenWidth, int screenHeight) override;
    bool OpenScreen(int, int) override { return true; }
    std::optional<WindowMeasure> SimulatedWindow() const override;
    bool Windowed() const override { return false; }
    std::optional<WindowMeasure> Measure() const override { return std::nullopt; }
    std::optional<float> DisplayDpi() const override { return std::nullopt; }
    bool RequestWindowSize(int width, int height, float pixelsPerPoint) override;
    void SetWindowIcon(const std::filesystem::path&) override {}
    bool SetFullscreen(bool) override { return true; }
    void ScreenResized(int width, int height) override;
    void OpenUrl(const std::string& address) override;

    // The offscreen screen is the frame: nothing to show it in.
    bool KeepsPixels() const override { return true; }
    bool BeginFrame(int, int) override { return true; }
    void ShowFrame(Rgba, const SDL_Rect&) override {}
    void ClearWindow(Rgba) override {}
};

}  // namespace detail

}  // namespace slotwise::engine
