#include "engine/Device.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/sdl/Backend.h"

#ifdef __EMSCRIPTEN__
#include "engine/web/WebPage.h"
#endif

namespace slotwise::engine {

namespace {

constexpr float DEFAULT_DPI = 160.0f;

uint64_t nextBackendGeneration = 1;

#ifndef __EMSCRIPTEN__
// The smallest window the player can drag it to, in points.
constexpr int MIN_WINDOW_WIDTH = 240;
constexpr int MIN_WINDOW_HEIGHT = 320;

// A window opened without --screen: this size when the display has room for it, else the
// largest portrait window of the same shape that leaves room for the window's frame.
constexpr int DEFAULT_WINDOW_WIDTH = 540;
constexpr int DEFAULT_WINDOW_HEIGHT = 960;
constexpr int WINDOW_FRAME_ROOM = 64;

// The size in points a desktop window opens at: --window or --screen, else one that fits the
// display.
void DesktopWindowSize(const RunOptions& options, int& width, int& height) {
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        width = options.windowWidth;
        height = options.windowHeight;
        return;
    }
    width = options.screenWidth;
    height = options.screenHeight;
    if (options.screenGiven) {
        return;
    }
    width = DEFAULT_WINDOW_WIDTH;
    height = DEFAULT_WINDOW_HEIGHT;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h - WINDOW_FRAME_ROOM < height &&
        usable.h > WINDOW_FRAME_ROOM) {
        height = std::max(MIN_WINDOW_HEIGHT, usable.h - WINDOW_FRAME_ROOM);
        width = height * DEFAULT_WINDOW_WIDTH / DEFAULT_WINDOW_HEIGHT;
    }
}
#endif

}  // namespace

PixelRect FitPlayArea(int windowWidth, int windowHeight) {
    PixelRect area{0, 0, std::max(windowWidth, 0), std::max(windowHeight, 0)};
    if (area.width == 0 || area.height == 0) {
        return area;
    }
    const int64_t w = area.width;
    const int64_t h = area.height;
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
        r.width = std::clamp(static_cast<int>(std::llround(static_cast<double>(fw) * area.height /
                                                           static_cast<double>(fh))),
                             1, area.width);
    }
    r.x = area.x + (area.width - r.width) / 2;
    r.y = area.y + (area.height - r.height) / 2;
    return r;
}

Device::Device(Engine& engine) : engine_(engine) {
    const RunOptions& options = engine_.Options();
    dpi_ = options.dpi && *options.dpi > 0.0f ? *options.dpi : DEFAULT_DPI;
    screenWidth_ = options.screenWidth;
    screenHeight_ = options.screenHeight;
    if (options.headless && options.windowWidth > 0 && options.windowHeight > 0) {
        framed_ = true;
        windowWidth_ = options.windowWidth;
        windowHeight_ = options.windowHeight;
        playArea_ = FitPlayArea(windowWidth_, windowHeight_);
        screenWidth_ = playArea_.width;
        screenHeight_ = playArea_.height;
    } else {
        windowWidth_ = screenWidth_;
        windowHeight_ = screenHeight_;
        playArea_ = {0, 0, screenWidth_, screenHeight_};
    }
}

Device::~Device() {
    backend_.reset();
    if (sdlOpen_) {
        TTF_Quit();
        IMG_Quit();
        Mix_Quit();
        SDL_Quit();
    }
}

bool Device::Windowed() const {
    return !engine_.Options().headless && backend_ && backend_->window;
}

bool Device::Open(std::string_view windowTitle) {
    if (sdlOpen_) {
        return true;
    }
    const RunOptions& options = engine_.Options();
    EngineLog& log = engine_.Log();
    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // One pointer: touches must not come back as mouse events, nor the mouse as touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#if defined(SDL_HINT_WINDOWS_DPI_AWARENESS) && defined(SDL_HINT_WINDOWS_DPI_SCALING)
    // A high-density Windows display: the window is sized in points and drawn at its full
    // pixels, as on other systems, instead of being stretched by the system.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log.Error(std::string("Cannot start SDL: ") + SDL_GetError());
        if (!options.headless) {
            std::fprintf(stderr,
                         "Slotwise needs a display to open its window on (%s). Run it in a "
                         "desktop session, or with --headless for a run without a window.\n",
                         SDL_GetError());
        }
        return false;
    }
    sdlOpen_ = true;
#ifndef __EMSCRIPTEN__
    // Without a display SDL may fall back on a driver that shows nothing: a window nobody sees
    // would look like a game that hangs.
    const std::string driver =
        SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!options.headless &&
        (driver.empty() || driver == "dummy" || driver == "offscreen" || driver == "evdev")) {
        log.Error("No display to open a window on (video driver '" + driver + "')");
        std::fprintf(stderr,
                     "Slotwise needs a display to open its window on, and found none (DISPLAY "
                     "and WAYLAND_DISPLAY are not set, or nothing answers there). Run it in a "
                     "desktop session, or with --headless for a run without a window.\n");
        return false;
    }
#endif
    auto backend = std::make_unique<detail::Backend>();
    backend->headless = options.headless;
    backend->generation = nextBackendGeneration++;

    if (TTF_Init() == 0) {
        backend->ttfOpen = true;
    } else {
        log.Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
    backend->imageOpen = true;

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        backend->audioOpen = true;
        Mix_AllocateChannels(16);
        detail::SetCurrentMixerGeneration(backend->generation);
    } else {
        log.Warning(std::string("No audio, the game runs silent: ") + SDL_GetError());
    }

    if (options.headless) {
        backend_ = std::move(backend);
        if (!backend_->MakeOffscreen(screenWidth_, screenHeight_, backend_->generation)) {
            log.Error(std::string("Cannot make the screen: ") + SDL_GetError());
            return false;
        }
    } else {
        const std::string title(windowTitle);
        int w = options.screenWidth;
        int h = options.screenHeight;
        Uint32 flags = SDL_WINDOW_SHOWN;
#ifndef __EMSCRIPTEN__
        // The page sizes the browser's canvas; a desktop window is the player's to resize and
        // maximise, and is drawn at the display's full resolution.
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        DesktopWindowSize(options, w, h);
#endif
        // The page's canvas is a window too: the page resizes it (RequestWindowSize) when the
        // viewport changes, and the game keeps its play area in it as a desktop window does.
        framed_ = true;
        backend->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (backend->window != nullptr) {
            backend->renderer = SDL_CreateRenderer(
                backend->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (backend->renderer == nullptr) {
                backend->renderer = SDL_CreateRenderer(backend->window, -1, SDL_RENDERER_SOFTWARE);
            }
        }
        if (backend->renderer == nullptr) {
            log.Error(std::string("Cannot make the screen: ") + SDL_GetError());
            backend_ = std::move(backend);
            return false;
        }
#ifndef __EMSCRIPTEN__
        SDL_SetWindowMinimumSize(backend->window, MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
#endif
        SDL_SetRenderDrawBlendMode(backend->renderer, SDL_BLENDMODE_BLEND);
        detail::SetCurrentBackendGeneration(backend->generation);
        backend_ = std::move(backend);
        if (framed_) {
            // The first screen is laid out at the play area's own size.
            MeasureWindow();
            screenWidth_ = playArea_.width;
            screenHeight_ = playArea_.height;
        }
    }

    if (!options.dpi && !options.headless) {
        float ddpi = 0.0f;
        if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
            // A display that counts in points reports dots per point: the drawn pixels are
            // denser by the window's pixels per point.
            dpi_ = ddpi * pixelsPerPoint_;
        }
    }
    engine_.Loop().ResetRealClock();
    engine_.MarkChanged();
    return true;
}

void Device::MeasureWindow() {
    if (!backend_ || backend_->window == nullptr || backend_->renderer == nullptr) {
        return;
    }
    int pointsW = 0;
    int pointsH = 0;
    SDL_GetWindowSize(backend_->window, &pointsW, &pointsH);
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(backend_->renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        w = pointsW;
        h = pointsH;
    }
    if (w <= 0 || h <= 0) {
        return;
    }
    windowWidth_ = w;
    windowHeight_ = h;
    pixelsPerPoint_ = pointsW > 0 ? static_cast<float>(w) / static_cast<float>(pointsW) : 1.0f;
    playArea_ = framed_ ? FitPlayArea(w, h) : PixelRect{0, 0, w, h};
}

void Device::WindowSizeChanged(int width, int height) {
    engine_.MarkChanged();
    if (!framed_) {
        return;
    }
    if (backend_ && backend_->window != nullptr) {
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
    if (backend_ && backend_->window != nullptr) {
        SDL_SetWindowSize(backend_->window,
                          std::max(1, static_cast<int>(std::lround(width / pixelsPerPoint_))),
                          std::max(1, static_cast<int>(std::lround(height / pixelsPerPoint_))));
        return true;
    }
    if (!sdlOpen_) {
        WindowSizeChanged(width, height);
        return true;
    }
    // The simulated window's size event takes the real window's way in: the event queue.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = width;
    event.window.data2 = height;
    if (SDL_PushEvent(&event) < 0) {
        engine_.Log().Warning(std::string("Cannot queue the window's new size: ") + SDL_GetError());
        return false;
    }
    return true;
}

void Device::SetWindowIcon(const std::filesystem::path& picture) {
    if (!backend_ || backend_->window == nullptr) {
        return;
    }
    SDL_Surface* icon = IMG_Load(picture.string().c_str());
    if (icon == nullptr) {
        engine_.Log().Warning("No window icon: " + std::string(IMG_GetError()));
        return;
    }
    SDL_SetWindowIcon(backend_->window, icon);
    SDL_FreeSurface(icon);
}

bool Device::ToggleFullscreen() {
    if (!framed_) {
        return false;
    }
    if (backend_ && backend_->window != nullptr) {
        const Uint32 mode = fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (SDL_SetWindowFullscreen(backend_->window, mode) != 0) {
            engine_.Log().Warning(std::string("Cannot change to or from full screen: ") +
                                  SDL_GetError());
            return false;
        }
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
    if (backend_ && backend_->headless && backend_->renderer != nullptr &&
        !backend_->MakeOffscreen(screenWidth_, screenHeight_, nextBackendGeneration++)) {
        engine_.Log().Error(std::string("Cannot make the screen: ") + SDL_GetError());
    }
    engine_.MarkChanged();
    return true;
}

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
    return windowPixels.x >= static_cast<float>(f.x) &&
           windowPixels.x < static_cast<float>(f.x + f.width) &&
           windowPixels.y >= static_cast<float>(f.y) &&
           windowPixels.y < static_cast<float>(f.y + f.height);
}

void Device::PlayClip(const AudioClip& clip, float volume, bool cue) {
    ++(cue ? cues_ : plays_)[clip.Name()];
    detail::AudioData& data = clip.Data();
    if (volume <= 0.0f || data.chunk == nullptr || !backend_ || !backend_->audioOpen ||
        data.mixerGeneration != detail::CurrentMixerGeneration()) {
        return;
    }
    const int channel = Mix_PlayChannel(-1, data.chunk, 0);
    if (channel >= 0) {
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
}

bool Device::CanVibrate() const {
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
    vibrations_.push_back(milliseconds);
#ifdef __EMSCRIPTEN__
    web::PageVibrate(milliseconds);
#endif
}

void Device::OpenUrl(std::string_view url) {
    const std::string address(url);
    openedUrls_.push_back(address);
    if (engine_.Options().headless || !sdlOpen_) {
        engine_.Log().Info("Open URL (not opened in a headless run): " + address);
        return;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        engine_.Log().Warning("Cannot open the address " + address + ": " + SDL_GetError());
    }
}

}  // namespace slotwise::engine
