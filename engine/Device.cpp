/*
 * Keeps three sizes in step: the window, the play area fitted into it, and the screen the game
 * lays out. A change of a framed window updates the first two; the screen keeps its size until
 * StartScreen copies the play area's, and meanwhile FrameRect scales the old frame into the new
 * area, which the point conversions follow. Platform work goes to the display, while plays, pulses
 * and opened addresses are recorded here before they are passed on.
 */
#include "engine/Device.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/Display.h"
#include "engine/Engine.h"

#ifdef __EMSCRIPTEN__
#include "engine/web/WebPage.h"
#endif

namespace slotwise::engine {

namespace {

constexpr float DEFAULT_DPI = 160.0f;

}  // namespace

PixelRect FitPlayArea(int windowWidth, int windowHeight) {
    PixelRect area{0, 0, std::max(windowWidth, 0), std::max(windowHeight, 0)};
    if (area.width == 0 || area.height == 0) {
        return area;
    }
    const int64_t w = area.width;
    const int64_t h = area.height;
    // The shapes are compared by cross-multiplying in 64 bits, so nothing is rounded or overflows.
    // A 1920x1080 window gives 7680 > 3240, so the width becomes 810 and x 555; 1080x2640 gives
    // 21600 < 23760, so the height becomes 2400 and y 120. The lower bound of 1 matters for tiny
    // windows, where 1 * 3 / 4 truncates to 0.
    if (w * 4 > h * 3) {
        area.width = std::max(1, static_cast<int>(h * 3 / 4));
    } else if (w * 20 < h * 9) {
        area.height = std::max(1, static_cast<int>(w * 20 / 9));
    }
    area.x = (windowWidth - area.width) / 2;
    area.y = (windowHeight - area.height) / 2;
    return area;
}

PixelRect FitFrame(int frameWidth, int frameHeight, const PixelRect& area) {
    if (frameWidth <= 0 || frameHeight <= 0 || area.width <= 0 || area.height <= 0) {
        return area;
    }
    PixelRect r = area;
    const int64_t fw = frameWidth;
    const int64_t fh = frameHeight;
    if (fw * area.height > fh * area.width) {
        // Wider than the area: its full width, bars above and below.
        r.height = std::clamp(static_cast<int>(std::llround(static_cast<double>(fh) * area.width /
                                                            static_cast<double>(fw))),
                              1, area.height);
    } else {
        // Narrower than the area, or the same shape: full height, bars left and right if any. A
        // 600x1200 frame in an 810x1080 area becomes 540 wide, at an x offset of 135. The clamp
        // keeps rounding from yielding no pixels or overrunning the area.
        r.width = std::clamp(static_cast<int>(std::llround(static_cast<double>(fw) * area.height /
                                                           static_cast<double>(fh))),
                             1, area.width);
    }
    r.x = area.x + (area.width - r.width) / 2;
    r.y = area.y + (area.height - r.height) / 2;
    return r;
}

Device::Device(Engine& engine) : engine_(engine), display_(MakeDisplay(engine)) {
    const RunOptions& options = engine_.Options();
    dpi_ = options.dpi && *options.dpi > 0.0f ? *options.dpi : DEFAULT_DPI;
    screenWidth_ = options.screenWidth;
    screenHeight_ = options.screenHeight;
    // A simulated window is framed from the start, so its play area replaces the screen size from
    // the options; a real window gets the same treatment in Open, once it can be measured.
    if (const auto window = display_->SimulatedWindow()) {
        framed_ = true;
        windowWidth_ = window->pixelsWidth;
        windowHeight_ = window->pixelsHeight;
        playArea_ = FitPlayArea(windowWidth_, windowHeight_);
        screenWidth_ = playArea_.width;
        screenHeight_ = playArea_.height;
    } else {
        windowWidth_ = screenWidth_;
        windowHeight_ = screenHeight_;
        playArea_ = {0, 0, screenWidth_, screenHeight_};
    }
}

// Defined here because the header only forward-declares Display, and unique_ptr needs the complete
// type to delete it.
Device::~Device() = default;

bool Device::IsOpen() const {
    return display_->SessionOpen();
}

bool Device::Windowed() const {
    return display_->Windowed();
}

detail::Backend* Device::Backend() const {
    return display_->Backend();
}

bool Device::AudioOpen() const {
    return display_->AudioOpen();
}

bool Device::Open(std::string_view windowTitle) {
    if (display_->SessionOpen()) {
        return true;
    }
    if (!display_->Open(windowTitle, screenWidth_, screenHeight_)) {
        return false;
    }
    if (display_->Windowed()) {
        // The page's canvas is a window too: the page resizes it (RequestWindowSize) when the
        // viewport changes, and the game keeps its play area in it as a desktop window does.
        // The first screen is laid out at the play area's own size.
        framed_ = true;
        // framed_ must already be set: MeasureWindow reads it to choose between the fitted play
        // area and the whole window.
        MeasureWindow();
        screenWidth_ = playArea_.width;
        screenHeight_ = playArea_.height;
        if (!display_->OpenScreen(screenWidth_, screenHeight_)) {
            return false;
        }
        if (!engine_.Options().dpi) {
            if (const auto ddpi = display_->DisplayDpi()) {
                // A display that counts in points reports dots per point: the drawn pixels are
                // denser by the window's pixels per point.
                dpi_ = *ddpi * pixelsPerPoint_;
            }
        }
    }
    engine_.Loop().ResetRealClock();
    engine_.MarkChanged();
    return true;
}

// A failed or empty measurement leaves the last good sizes in place, so the play area never
// collapses to zero here.
void Device::MeasureWindow() {
    const auto measure = display_->Measure();
    if (!measure) {
        return;
    }
    const int w = measure->pixelsWidth;
    const int h = measure->pixelsHeight;
    if (w <= 0 || h <= 0) {
        return;
    }
    windowWidth_ = w;
    windowHeight_ = h;
    pixelsPerPoint_ = measure->pointsWidth > 0
                          ? static_cast<float>(w) / static_cast<float>(measure->pointsWidth)
                          : 1.0f;
    playArea_ = framed_ ? FitPlayArea(w, h) : PixelRect{0, 0, w, h};
}

void Device::WindowSizeChanged(int width, int height) {
    engine_.MarkChanged();
    if (!framed_) {
        return;
    }
    if (display_->Windowed()) {
        MeasureWindow();
        return;
    }
    if (width < 1 || height < 1) {
        return;
    }
    windowWidth_ = width;
    windowHeight_ = height;
    playArea_ = FitPlayArea(width, height);
}

bool Device::RequestWindowSize(int width, int height) {
    if (!framed_) {
        return false;
    }
    // Without a session no size event can arrive, so the new size is applied directly.
    if (!display_->SessionOpen()) {
        WindowSizeChanged(width, height);
        return true;
    }
    return display_->RequestWindowSize(width, height, pixelsPerPoint_);
}

void Device::SetWindowIcon(const std::filesystem::path& picture) {
    display_->SetWindowIcon(picture);
}

bool Device::ToggleFullscreen() {
    if (!framed_) {
        return false;
    }
    // The flag flips only once the display has accepted the change, so a refusal leaves it as it
    // was.
    if (!display_->SetFullscreen(!fullscreen_)) {
        return false;
    }
    fullscreen_ = !fullscreen_;
    engine_.MarkChanged();
    return true;
}

bool Device::StartScreen() {
    if (!framed_ || (playArea_.width == screenWidth_ && playArea_.height == screenHeight_)) {
        return false;
    }
    screenWidth_ = playArea_.width;
    screenHeight_ = playArea_.height;
    display_->ScreenResized(screenWidth_, screenHeight_);
    engine_.MarkChanged();
    return true;
}

// With an 810x1080 frame at x 555 and a 405x540 screen, window point (960, 540) maps to (202.5,
// 270). Points on the bars are not clamped and land outside the screen; OnFrame tells them apart.
Vec2 Device::WindowToScreen(Vec2 windowPixels) const {
    const PixelRect f = FrameRect();
    if (f.width <= 0 || f.height <= 0) {
        return windowPixels;
    }
    return {(windowPixels.x - static_cast<float>(f.x)) * static_cast<float>(screenWidth_) /
                static_cast<float>(f.width),
            (windowPixels.y - static_cast<float>(f.y)) * static_cast<float>(screenHeight_) /
                static_cast<float>(f.height)};
}

Vec2 Device::ScreenToWindow(Vec2 screenPixels) const {
    const PixelRect f = FrameRect();
    if (screenWidth_ <= 0 || screenHeight_ <= 0) {
        return screenPixels;
    }
    return {static_cast<float>(f.x) +
                screenPixels.x * static_cast<float>(f.width) / static_cast<float>(screenWidth_),
            static_cast<float>(f.y) +
                screenPixels.y * static_cast<float>(f.height) / static_cast<float>(screenHeight_)};
}

bool Device::OnFrame(Vec2 windowPixels) const {
    const PixelRect f = FrameRect();
    // The right and bottom edges are excluded, so a frame at x 555 that is 810 wide accepts 1364.9
    // but not 1365.
    return windowPixels.x >= static_cast<float>(f.x) &&
           windowPixels.x < static_cast<float>(f.x + f.width) &&
           windowPixels.y >= static_cast<float>(f.y) &&
           windowPixels.y < static_cast<float>(f.y + f.height);
}

void Device::PlayClip(const AudioClip& clip, float volume, bool cue) {
    // The flag picks which map to count in, and a name's first play starts from zero. Counting
    // comes before the volume test, so muted plays are counted too.
    ++(cue ? cues_ : plays_)[clip.Name()];
    if (volume > 0.0f) {
        engine_.Resources().DecodeSound(clip.Data());
        display_->Play(clip.Data(), volume);
    }
}

bool Device::CanVibrate() const {
    // A value set through SetCanVibrate overrides the platform's answer; -1 falls through to it.
    if (canVibrate_ >= 0) {
        return canVibrate_ == 1;
    }
#ifdef __EMSCRIPTEN__
    // A touch screen whose browser has the vibration call.
    return web::PageCanVibrate();
#else
    return false;
#endif
}

void Device::Vibrate(int milliseconds) {
    // Recorded without asking CanVibrate, so the list holds every pulse requested, felt or not.
    vibrations_.push_back(milliseconds);
#ifdef __EMSCRIPTEN__
    web::PageVibrate(milliseconds);
#endif
}

void Device::OpenUrl(std::string_view url) {
    const std::string address(url);
    openedUrls_.push_back(address);
    display_->OpenUrl(address);
}

}  // namespace slotwise::engine
