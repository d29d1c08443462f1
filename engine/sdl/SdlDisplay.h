#pragma once

// The two displays a run can have, both on SDL: a real window (or the page's canvas) and a
// headless run's offscreen screen on SDL's dummy video and audio drivers. What they share (the
// libraries, the mixer, the session's textures and fonts) is SdlDisplay.

#include <memory>

#include "engine/Display.h"
#include "engine/sdl/Backend.h"

namespace slotwise::engine {

class EngineLog;
struct RunOptions;

namespace detail {

class SdlDisplay : public Display {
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
    // The session of a new generation, with the font renderer, the picture decoder and the
    // mixer opened (what fails is logged).
    void OpenLibraries(bool headless);
    // Queues a size event for the window, as the system would send it.
    bool QueueWindowSize(int width, int height);
    // A number no session of this run has had: rasters and chunks of another one are stale.
    static uint64_t NextGeneration();

    const RunOptions& Options() const;
    EngineLog& Log() const;

    Engine& engine_;
    std::unique_ptr<detail::Backend> backend_;

  private:
    bool sdlOpen_ = false;
};

// A real window, or the browser page's canvas. A page is drawn on the CPU, as a headless run is,
// into an offscreen screen of which only what changed is copied to the canvas.
class WindowDisplay final : public SdlDisplay {
  public:
    using SdlDisplay::SdlDisplay;
    bool Open(std::string_view windowTitle, int screenWidth, int screenHeight) override;
    bool OpenScreen(int width, int height) override;
    std::optional<WindowMeasure> SimulatedWindow() const override { return std::nullopt; }
    bool Windowed() const override { return backend_ && backend_->window != nullptr; }
    std::optional<WindowMeasure> Measure() const override;
    std::optional<float> DisplayDpi() const override;
    bool RequestWindowSize(int width, int height, float pixelsPerPoint) override;
    void SetWindowIcon(const std::filesystem::path& picture) override;
    bool SetFullscreen(bool fullscreen) override;
    void ScreenResized(int width, int height) override;
    void OpenUrl(const std::string& address) override;
};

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
};

}  // namespace detail

}  // namespace slotwise::engine
