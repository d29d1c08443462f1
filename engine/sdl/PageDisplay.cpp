// The browser page's display: the canvas, fed from a screen drawn on the CPU. Built for the web
// only.
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/sdl/SdlDisplay.h"

namespace slotwise::engine::detail {

namespace {

// The page's canvas through its 2D context, made on first use: a 2D canvas keeps its pixels from
// one frame to the next, so a frame copies into it only the places that changed. The pixels are
// width x height, four bytes each in the canvas's order (red, green, blue, alpha).
// The bodies are JavaScript, which clang-format would take for C++ and break.
// clang-format off
EM_JS(void, CanvasPut, (const void* pixels, int x, int y, int width, int height), {
    const context = Module.slotwiseCanvas2d ||
        (Module.slotwiseCanvas2d = Module.canvas && Module.canvas.getContext('2d', {alpha: false}));
    if (!context) return;
    const data = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    context.putImageData(new ImageData(data, width, height), x, y);
});
EM_JS(void, CanvasFill, (int r, int g, int b), {
    const context = Module.slotwiseCanvas2d ||
        (Module.slotwiseCanvas2d = Module.canvas && Module.canvas.getContext('2d', {alpha: false}));
    if (!context) return;
    context.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
    context.fillRect(0, 0, Module.canvas.width, Module.canvas.height);
});
// clang-format on

// Copies area of from (ARGB8888) to the canvas with its top left at (x, y), opaque.
void PutToCanvas(std::vector<uint32_t>& staging, const SDL_Surface* from, const SDL_Rect& area,
                 int x, int y) {
    if (area.w <= 0 || area.h <= 0) {
        return;
    }
    staging.resize(static_cast<size_t>(area.w) * static_cast<size_t>(area.h));
    uint32_t* out = staging.data();
    for (int row = area.y; row < area.y + area.h; ++row) {
        const auto* in =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                              static_cast<ptrdiff_t>(row) * from->pitch) +
            area.x;
        // 0xAARRGGBB to the bytes red, green, blue, alpha (0xAABBGGRR), two pixels at a time.
        int col = 0;
        for (; col + 1 < area.w; col += 2) {
            uint64_t p = 0;
            std::memcpy(&p, in + col, sizeof p);
            p = 0xFF000000FF000000u | (p & 0x0000FF000000FF00u) |
                ((p >> 16) & 0x000000FF000000FFu) | ((p << 16) & 0x00FF000000FF0000u);
            std::memcpy(out, &p, sizeof p);
            out += 2;
        }
        if (col < area.w) {
            const uint32_t p = in[col];
            *out++ = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
    CanvasPut(staging.data(), x, y, area.w, area.h);
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

bool PageDisplay::Open(std::string_view windowTitle, int screenWidth, int screenHeight) {
    if (!StartWindowSession()) {
        return false;
    }
    OpenLibraries();
    // The page sizes the browser's canvas.
    const std::string title(windowTitle);
    backend_->window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth,
                         screenHeight, SDL_WINDOW_SHOWN);
    if (backend_->window == nullptr) {
        Log().Error(std::string("Cannot make the screen: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool PageDisplay::OpenScreen(int width, int height) {
    if (backend_->window == nullptr ||
        !backend_->MakeOffscreen(width, height, backend_->generation)) {
        Log().Error(std::string("Cannot make the screen: ") + SDL_GetError());
        return false;
    }
    return true;
}

void PageDisplay::ScreenResized(int width, int height) {
    RemakeOffscreen(width, height);
}

std::optional<WindowMeasure> PageDisplay::Measure() const {
    if (!backend_ || backend_->window == nullptr) {
        return std::nullopt;
    }
    WindowMeasure m;
    SDL_GetWindowSize(backend_->window, &m.pointsWidth, &m.pointsHeight);
    // The renderer draws the offscreen screen, not the window: the page's canvas counts in
    // pixels.
    m.pixelsWidth = m.pointsWidth;
    m.pixelsHeight = m.pointsHeight;
    return m;
}

void PageDisplay::ShowFrame(Rgba clear, const SDL_Rect& frameRect) {
    detail::Backend& backend = *backend_;
    if (backend.window == nullptr || backend.offscreen == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(backend.window, &width, &height);
    if (frameRect.w != backend.offscreen->w || frameRect.h != backend.offscreen->h) {
        // A frame shown at another size (the page was resized while a screen is open): the
        // window as a headless run makes it, whole, until the next screen is laid out.
        if (SDL_Surface* image = backend.WindowImage(width, height, clear, frameRect)) {
            PutToCanvas(backend.staging, image, {0, 0, image->w, image->h}, 0, 0);
        }
        backend.shown = false;
        return;
    }
    const SDL_Rect screen{0, 0, backend.offscreen->w, backend.offscreen->h};
    if (!backend.shown || width != backend.shownWidth || height != backend.shownHeight ||
        !SameRect(frameRect, backend.shownFrame) || !(clear == backend.shownClear)) {
        if (frameRect.x > 0 || frameRect.y > 0 || frameRect.w < width || frameRect.h < height) {
            CanvasFill(clear.r, clear.g, clear.b);
        }
        PutToCanvas(backend.staging, backend.offscreen, screen, frameRect.x, frameRect.y);
        backend.shown = true;
        backend.shownWidth = width;
        backend.shownHeight = height;
        backend.shownFrame = frameRect;
        backend.shownClear = clear;
    } else {
        for (const SDL_Rect& region : backend.compositor.DrawnRegions()) {
            const SDL_Rect r{std::max(region.x, 0), std::max(region.y, 0),
                             std::min(region.x + region.w, screen.w) - std::max(region.x, 0),
                             std::min(region.y + region.h, screen.h) - std::max(region.y, 0)};
            PutToCanvas(backend.staging, backend.offscreen, r, frameRect.x + r.x,
                        frameRect.y + r.y);
        }
    }
}

void PageDisplay::ClearWindow(Rgba clear) {
    backend_->shown = false;
    CanvasFill(clear.r, clear.g, clear.b);
}

}  // namespace slotwise::engine::detail
