#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/sdl/SdlDisplay.h"

namespace slotwise::engine::detail {

namespace {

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

}  // namespace

bool WindowDisplay::StartWindowSession() {
    if (!StartSession()) {
        std::fprintf(stderr,
                     "Slotwise needs a display to open its window on (%s). Run it in a "
                     "desktop session, or with --headless for a run without a window.\n",
                     SDL_GetError());
        return false;
    }
    return true;
}

bool WindowDisplay::Open(std::string_view windowTitle, int screenWidth, int screenHeight) {
    if (!StartWindowSession()) {
        return false;
    }
    // Without a display SDL may fall back on a driver that shows nothing: a window nobody sees
    // would look like a game that hangs.
    const std::string driver =
        SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (driver.empty() || driver == "dummy" || driver == "offscreen" || driver == "evdev") {
        Log().Error("No display to open a window on (video driver '" + driver + "')");
        std::fprintf(stderr,
                     "Slotwise needs a display to open its window on, and found none (DISPLAY "
                     "and WAYLAND_DISPLAY are not set, or nothing answers there). Run it in a "
                     "desktop session, or with --headless for a run without a window.\n");
        return false;
    }
    OpenLibraries();

    const std::string title(windowTitle);
    int w = screenWidth;
    int h = screenHeight;
    // A desktop window is the player's to resize and maximise, and is drawn at the display's
    // full resolution.
    const Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    DesktopWindowSize(Options(), w, h);
    detail::Backend& backend = *backend_;
    backend.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      w, h, flags);
    if (backend.window != nullptr) {
        backend.renderer = SDL_CreateRenderer(backend.window, -1,
                                              SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (backend.renderer == nullptr) {
            backend.renderer = SDL_CreateRenderer(backend.window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (backend.renderer == nullptr) {
        Log().Error(std::string("Cannot make the screen: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(backend.window, MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
    SDL_SetRenderDrawBlendMode(backend.renderer, SDL_BLENDMODE_BLEND);
    SetCurrentBackendGeneration(backend.generation);
    return true;
}

std::optional<WindowMeasure> WindowDisplay::Measure() const {
    if (!backend_ || backend_->window == nullptr || backend_->renderer == nullptr) {
        return std::nullopt;
    }
    WindowMeasure m;
    SDL_GetWindowSize(backend_->window, &m.pointsWidth, &m.pointsHeight);
    if (SDL_GetRendererOutputSize(backend_->renderer, &m.pixelsWidth, &m.pixelsHeight) != 0 ||
        m.pixelsWidth <= 0 || m.pixelsHeight <= 0) {
        m.pixelsWidth = m.pointsWidth;
        m.pixelsHeight = m.pointsHeight;
    }
    return m;
}

bool WindowDisplay::BeginFrame(int width, int height) {
    detail::Backend& backend = *backend_;
    if (backend.renderer == nullptr) {
        return true;
    }
    bool kept = true;
    if (backend.frameTexture == nullptr || backend.frameTextureWidth != width ||
        backend.frameTextureHeight != height) {
        if (backend.frameTexture != nullptr) {
            SDL_DestroyTexture(backend.frameTexture);
        }
        backend.frameTexture = SDL_CreateTexture(backend.renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_TARGET, width, height);
        if (backend.frameTexture != nullptr) {
            // A frame shown at another size (the window was resized while a screen is open) is
            // scaled smoothly; at its own size it is copied pixel for pixel.
            SDL_SetTextureScaleMode(backend.frameTexture, SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(backend.frameTexture, SDL_BLENDMODE_NONE);
        }
        backend.frameTextureWidth = width;
        backend.frameTextureHeight = height;
        kept = false;
    }
    // Without a frame texture the renderer cannot draw off the window: the frame is then drawn
    // whole at the window's corner rather than not at all.
    SDL_SetRenderTarget(backend.renderer, backend.frameTexture);
    return kept && backend.frameTexture != nullptr;
}

void WindowDisplay::ShowFrame(Rgba clear, const SDL_Rect& frameRect) {
    detail::Backend& backend = *backend_;
    if (backend.renderer == nullptr || backend.frameTexture == nullptr ||
        SDL_GetRenderTarget(backend.renderer) != backend.frameTexture) {
        return;
    }
    SDL_SetRenderTarget(backend.renderer, nullptr);
    SDL_RenderSetClipRect(backend.renderer, nullptr);
    SDL_SetRenderDrawColor(backend.renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(backend.renderer);
    SDL_RenderCopy(backend.renderer, backend.frameTexture, nullptr, &frameRect);
}

std::optional<float> WindowDisplay::DisplayDpi() const {
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
        return ddpi;
    }
    return std::nullopt;
}

bool WindowDisplay::RequestWindowSize(int width, int height, float pixelsPerPoint) {
    if (!Windowed()) {
        return QueueWindowSize(width, height);
    }
    SDL_SetWindowSize(backend_->window,
                      std::max(1, static_cast<int>(std::lround(width / pixelsPerPoint))),
                      std::max(1, static_cast<int>(std::lround(height / pixelsPerPoint))));
    return true;
}

void WindowDisplay::SetWindowIcon(const std::filesystem::path& picture) {
    if (!Windowed()) {
        return;
    }
    SDL_Surface* icon = IMG_Load(picture.string().c_str());
    if (icon == nullptr) {
        Log().Warning("No window icon: " + std::string(IMG_GetError()));
        return;
    }
    SDL_SetWindowIcon(backend_->window, icon);
    SDL_FreeSurface(icon);
}

bool WindowDisplay::SetFullscreen(bool fullscreen) {
    if (!Windowed()) {
        return true;
    }
    if (SDL_SetWindowFullscreen(backend_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
        0) {
        Log().Warning(std::string("Cannot change to or from full screen: ") + SDL_GetError());
        return false;
    }
    return true;
}

void WindowDisplay::OpenUrl(const std::string& address) {
    if (!SessionOpen()) {
        Log().Info("Open URL (not opened in a headless run): " + address);
        return;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log().Warning("Cannot open the address " + address + ": " + SDL_GetError());
    }
}

}  // namespace slotwise::engine::detail
