#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace slotwise::engine {

class Engine;
class AudioClip;
class Display;

namespace detail {
struct Backend;
}

// A rectangle of whole pixels, x and y of its top-left corner (origin at the top-left, y down).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool Contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The portrait play area of a window of width x height pixels, centred in it. The game is laid
// out for shapes from a 3:4 tablet to a 20:9 phone, so the area keeps its aspect (width /
// height) between 9/20 and 3/4: a window wider than 3:4 gives the full height and a width of
// height * 3 / 4 (bars left and right); a window narrower than 9:20 gives the full width and a
// height of width * 20 / 9 (bars above and below); any shape in between is all play area.
PixelRect FitPlayArea(int windowWidth, int windowHeight);
// Where a frame of frameWidth x frameHeight is shown inside area: scaled uniformly to the
// largest size that fits, centred. A frame of the area's own size fills it exactly.
PixelRect FitFrame(int frameWidth, int frameHeight, const PixelRect& area);

// The platform device: the screen's and the window's sizes, the play area and what was played,
// opened and pulsed, over the run's display (engine/Display.h: a window, or a headless run's
// offscreen screen on SDL's dummy drivers), which holds the SDL session, the renderer, the font
// renderer, audio output and the system's URL opener. Closed when the engine goes.
class Device {
  public:
    explicit Device(Engine& engine);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Opens SDL, the window or the offscreen surface, the renderer, fonts and audio. False when
    // it cannot (logged). Audio that cannot be opened is logged and the run goes on silent.
    bool Open(std::string_view windowTitle);
    // SDL is open (the screen may still have failed).
    bool IsOpen() const;
    // A window is shown (the loop then runs on real time, paced).
    bool Windowed() const;
    // The open session, or nullptr before Open.
    detail::Backend* Backend() const;
    // Sound output is open: clips get samples.
    bool AudioOpen() const;
    // Dots per inch of the drawn pixels: --dpi, else the display's (times the drawable pixels
    // per window point where the display counts in points), else 160.
    float Dpi() const { return dpi_; }

    // ---- Screen and window -------------------------------------------------------------------
    //
    // The game draws a frame of the screen size. A resized window shows the frame scaled into
    // its new play area until the screen is built again (a load, or Scenes::RelayoutIfResized
    // as soon as the open screen is not busy), which takes the play area's own size
    // (StartScreen), so it is laid out sharp at that size.
    // A plain headless run has no window around its screen: the window is the screen. A real
    // window, or a headless run with --window, has one, and its play area follows FitPlayArea.

    // The game's screen in pixels: the frame every screen lays out and draws.
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    // The screen is shown inside a window of its own (a real window, or --window).
    bool Framed() const { return framed_; }
    // The window is hidden or minimised (the page is in the background): nobody sees motion.
    bool WindowHidden() const { return windowHidden_; }
    void SetWindowHidden(bool hidden) { windowHidden_ = hidden; }
    // The window in drawn (device) pixels; the screen's size when not framed.
    int WindowWidth() const { return windowWidth_; }
    int WindowHeight() const { return windowHeight_; }
    // The window's play area in its pixels (all of it when not framed).
    PixelRect PlayArea() const { return playArea_; }
    // Where the frame is shown in the window: the screen fitted into the play area.
    PixelRect FrameRect() const { return FitFrame(screenWidth_, screenHeight_, playArea_); }
    // The play area's size differs from the screen's: the next screen build takes it.
    bool ScreenSizeDue() const {
        return framed_ && (playArea_.width != screenWidth_ || playArea_.height != screenHeight_);
    }
    // At a screen load: the screen takes the play area's size. True when its size changed.
    bool StartScreen();
    // The window now measures width x height drawn pixels (headless: the simulated window; a
    // real window reads its drawable size and ignores the numbers). Keeps the screen's size.
    void WindowSizeChanged(int width, int height);
    // Asks for a window of width x height pixels: a real window is resized by the system (its
    // size event follows); a headless run's simulated window gets the same event queued. False
    // when the run has no window of its own.
    bool RequestWindowSize(int width, int height);
    // Gives the window the picture (a file, PNG) as its icon in the system's task bar and
    // window list. Nothing without a window.
    void SetWindowIcon(const std::filesystem::path& picture);
    // Fills the display with the window, or gives the window back its frame (a headless run's
    // simulated window only keeps the flag). False when the run has no window of its own.
    bool ToggleFullscreen();
    bool Fullscreen() const { return fullscreen_; }
    // Window pixels per window point (a high-density display counts the window in points).
    float PixelsPerPoint() const { return pixelsPerPoint_; }
    // A point of the window in pixels from the top-left to the screen's pixels from the
    // top-left, through the transform the frame is shown with.
    Vec2 WindowToScreen(Vec2 windowPixels) const;
    Vec2 ScreenToWindow(Vec2 screenPixels) const;
    // The window pixel lies on the shown frame.
    bool OnFrame(Vec2 windowPixels) const;

    // Counts a played clip for the dump (a cue apart) and hands it to the mixer.
    void PlayClip(const AudioClip& clip, float volume, bool cue = false);
    // Plays per clip name so far, and cues.
    const std::map<std::string, int>& Plays() const { return plays_; }
    const std::map<std::string, int>& Cues() const { return cues_; }
    // Opens an address in the system's browser through SDL_OpenURL (never a shell). Headless runs
    // only record it.
    void OpenUrl(std::string_view url);
    // Every address asked for so far.
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    // Whether the device can pulse its vibration motor: a phone's browser that offers it. Tests
    // may say it can.
    bool CanVibrate() const;
    void SetCanVibrate(bool can) { canVibrate_ = can ? 1 : 0; }
    // A pulse of the vibration motor (counted for the dump; only a phone's browser feels it).
    void Vibrate(int milliseconds);
    // Pulses so far, their lengths in milliseconds.
    const std::vector<int>& Vibrations() const { return vibrations_; }

  private:
    void MeasureWindow();

    Engine& engine_;
    std::unique_ptr<Display> display_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    bool framed_ = false;
    bool windowHidden_ = false;
    bool fullscreen_ = false;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    float pixelsPerPoint_ = 1.0f;
    PixelRect playArea_;
    int canVibrate_ = -1;  // -1: as the platform says
    std::vector<int> vibrations_;
    float dpi_ = 160.0f;
    std::map<std::string, int> plays_;
    std::map<std::string, int> cues_;
    std::vector<std::string> openedUrls_;
};

}  // namespace slotwise::engine
