#pragma once

// The platform's half of the device: the libraries it opens, the window (or none), the screen the
// renderer draws into, sound output and the system's address opener. A run chooses its kind once,
// when the engine is made: a real window (or the browser page's canvas), or a headless run's
// offscreen screen. Both live in engine/sdl/ (WindowDisplay, HeadlessDisplay); the device above
// keeps the sizes, the play area and the counts, the same for either.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace slotwise::engine {

class Engine;

namespace detail {
struct AudioData;
struct Backend;
}  // namespace detail

// A window's size in points (what the system sizes it in) and in drawn pixels.
struct WindowMeasure {
    int pointsWidth = 0;
    int pointsHeight = 0;
    int pixelsWidth = 0;
    int pixelsHeight = 0;
};

class Display {
  public:
    virtual ~Display() = default;

    // Opens the platform's libraries and the screen of screenWidth x screenHeight pixels (a
    // window sizes itself as the run's options say). False when it cannot (logged); the
    // libraries may be open even then. Sound that cannot be opened is logged and the run goes
    // on silent.
    virtual bool Open(std::string_view windowTitle, int screenWidth, int screenHeight) = 0;
    // The first screen's size is known (a window's play area, after Open): a screen drawn on
    // the CPU is made at that size. False when it cannot (logged).
    virtual bool OpenScreen(int width, int height) = 0;
    // The platform's libraries are open (the screen may still have failed).
    virtual bool SessionOpen() const = 0;
    // The window a run without a real one simulates (--window), in pixels; nullopt for none.
    virtual std::optional<WindowMeasure> SimulatedWindow() const = 0;
    // A window is shown to a player: a real window or the page's canvas.
    virtual bool Windowed() const = 0;
    // The shown window now; nullopt without one.
    virtual std::optional<WindowMeasure> Measure() const = 0;
    // The display's dots per inch, as it reports them (per point where it counts in points).
    virtual std::optional<float> DisplayDpi() const = 0;
    // Asks for a window of width x height drawn pixels: a real window is resized by the system,
    // a headless run's simulated window gets the size event queued. False when it cannot.
    virtual bool RequestWindowSize(int width, int height, float pixelsPerPoint) = 0;
    // The picture in the file as the window's icon; nothing without a window.
    virtual void SetWindowIcon(const std::filesystem::path& picture) = 0;
    // Fills the display with the window (or gives it back its frame); false when it cannot.
    virtual bool SetFullscreen(bool fullscreen) = 0;
    // The game's screen took another size at a screen load.
    virtual void ScreenResized(int width, int height) = 0;
    // Plays the clip's samples at volume (0 to 1), when the mixer that made them is open.
    virtual void Play(detail::AudioData& clip, float volume) = 0;
    // Sound output is open.
    virtual bool AudioOpen() const = 0;
    // Opens an address in the system's browser (never through a shell), or only logs it.
    virtual void OpenUrl(const std::string& address) = 0;
    // The open session, or nullptr before Open.
    virtual detail::Backend* Backend() const = 0;
};

// The display the run's options ask for: headless or a window.
std::unique_ptr<Display> MakeDisplay(Engine& engine);

}  // namespace slotwise::engine
