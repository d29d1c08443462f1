#include "engine/sdl/Backend.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/Resources.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace slotwise::engine {

namespace detail {

namespace {

#ifdef __EMSCRIPTEN__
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
#endif

std::atomic<uint64_t> currentBackend{0};
std::atomic<uint64_t> currentMixer{0};
std::atomic<int64_t> liveTextures{0};
std::atomic<uint64_t> rasterSerial{0};
}  // namespace

uint64_t NextRasterSerial() {
    return ++rasterSerial;
}

size_t LiveRendererTextures() {
    return static_cast<size_t>(std::max<int64_t>(liveTextures.load(), 0));
}

void CountRendererTexture(int delta) {
    liveTextures += delta;
}

uint64_t CurrentBackendGeneration() {
    return currentBackend.load();
}
uint64_t CurrentMixerGeneration() {
    return currentMixer.load();
}
void SetCurrentBackendGeneration(uint64_t generation) {
    currentBackend.store(generation);
}
void SetCurrentMixerGeneration(uint64_t generation) {
    currentMixer.store(generation);
}

void TextureData::ReleaseUpload() {
    // A texture of a closed renderer went with it.
    if (uploaded != nullptr && uploadedGeneration == CurrentBackendGeneration()) {
        SDL_DestroyTexture(uploaded);
        CountRendererTexture(-1);
    }
    uploaded = nullptr;
    uploadedGeneration = 0;
}

void TextureData::LookAtOpacity() {
    if (opaque >= 0 || surface == nullptr) {
        return;
    }
    opaque = 1;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h && opaque == 1; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) +
                          static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            if (row[x * 4 + 3] != 255) {
                opaque = 0;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
}

void TextureData::CountDrawnFromPixels() {
    if (!drawnFromPixels && uploaded == nullptr) {
        drawnFromPixels = true;
        CountRendererTexture(1);
    }
}

TextureData::~TextureData() {
    if (drawnFromPixels) {
        CountRendererTexture(-1);
    }
    ReleaseUpload();
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
}

AudioData::~AudioData() {
    // A chunk of a closed mixer session went with it.
    if (chunk != nullptr && mixerGeneration != 0 && mixerGeneration == CurrentMixerGeneration()) {
        Mix_FreeChunk(chunk);
    }
}

void TextRaster::Release() {
    if (texture != nullptr && backendGeneration == CurrentBackendGeneration()) {
        SDL_DestroyTexture(texture);
        CountRendererTexture(-1);
    }
    texture = nullptr;
    key.clear();
    width = 0;
    height = 0;
    madeAtPixels = 0.0f;
    serial = 0;
}

TTF_Font* Backend::Font(const std::string& path, int pixelSize) {
    const auto key = std::make_tuple(path, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) {
        return it->second;
    }
    TTF_Font* font = ttfOpen ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
    fonts[key] = font;  // a failure is remembered too, so it is reported once
    return font;
}

SDL_Texture* Backend::Upload(TextureData& data) {
    if (renderer == nullptr) {
        return nullptr;
    }
    if (data.uploaded != nullptr && data.uploadedGeneration == generation) {
        return data.uploaded;
    }
    if (data.surface == nullptr) {
        return nullptr;
    }
    data.uploaded = nullptr;  // a copy for an earlier renderer went with it
    data.LookAtOpacity();
    // The pixels are in the screen's own format, so drawing never converts them.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, data.surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Pictures drawn at another size are scaled smoothly, so round shapes keep clean edges.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        // Held once: as its upload now, no longer as pixels drawn alone.
        if (data.drawnFromPixels) {
            data.drawnFromPixels = false;
        } else {
            CountRendererTexture(1);
        }
    }
    data.uploaded = texture;
    data.uploadedGeneration = generation;
    data.width = data.surface->w;
    data.height = data.surface->h;
    if (texture != nullptr && !headless && !cpuFrame) {
        SDL_FreeSurface(data.surface);
        data.surface = nullptr;
    }
    return texture;
}

bool Backend::BeginFrame(int width, int height) {
    if (headless || cpuFrame || renderer == nullptr) {
        return true;
    }
    bool kept = true;
    if (frameTexture == nullptr || frameTextureWidth != width || frameTextureHeight != height) {
        if (frameTexture != nullptr) {
            SDL_DestroyTexture(frameTexture);
        }
        frameTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, width, height);
        if (frameTexture != nullptr) {
            // A frame shown at another size (the window was resized while a screen is open) is
            // scaled smoothly; at its own size it is copied pixel for pixel.
            SDL_SetTextureScaleMode(frameTexture, SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(frameTexture, SDL_BLENDMODE_NONE);
        }
        frameTextureWidth = width;
        frameTextureHeight = height;
        kept = false;
    }
    // Without a frame texture the renderer cannot draw off the window: the frame is then drawn
    // whole at the window's corner rather than not at all.
    SDL_SetRenderTarget(renderer, frameTexture);
    return kept && frameTexture != nullptr;
}

void Backend::ShowFrame(Rgba clear, const SDL_Rect& frameRect) {
    if (cpuFrame) {
        ShowCpuFrame(clear, frameRect);
        return;
    }
    if (headless || renderer == nullptr || frameTexture == nullptr ||
        SDL_GetRenderTarget(renderer) != frameTexture) {
        return;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, frameTexture, nullptr, &frameRect);
}

void Backend::ShowCpuFrame(Rgba clear, const SDL_Rect& frameRect) {
#ifdef __EMSCRIPTEN__
    if (window == nullptr || offscreen == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (frameRect.w != offscreen->w || frameRect.h != offscreen->h) {
        // A frame shown at another size (the page was resized while a screen is open): the
        // window as a headless run makes it, whole, until the next screen is laid out.
        if (SDL_Surface* image = WindowImage(width, height, clear, frameRect)) {
            PutToCanvas(staging, image, {0, 0, image->w, image->h}, 0, 0);
        }
        shown = false;
        return;
    }
    const SDL_Rect screen{0, 0, offscreen->w, offscreen->h};
    if (!shown || width != shownWidth || height != shownHeight ||
        !SameRect(frameRect, shownFrame) || !(clear == shownClear)) {
        if (frameRect.x > 0 || frameRect.y > 0 || frameRect.w < width || frameRect.h < height) {
            CanvasFill(clear.r, clear.g, clear.b);
        }
        PutToCanvas(staging, offscreen, screen, frameRect.x, frameRect.y);
        shown = true;
        shownWidth = width;
        shownHeight = height;
        shownFrame = frameRect;
        shownClear = clear;
    } else {
        for (const SDL_Rect& region : compositor.DrawnRegions()) {
            const SDL_Rect r{std::max(region.x, 0), std::max(region.y, 0),
                             std::min(region.x + region.w, screen.w) - std::max(region.x, 0),
                             std::min(region.y + region.h, screen.h) - std::max(region.y, 0)};
            PutToCanvas(staging, offscreen, r, frameRect.x + r.x, frameRect.y + r.y);
        }
    }
#else
    (void)clear;
    (void)frameRect;
#endif
}

void Backend::ClearWindow(Rgba clear) {
    shown = false;
#ifdef __EMSCRIPTEN__
    if (cpuFrame) {
        CanvasFill(clear.r, clear.g, clear.b);
    }
#else
    (void)clear;
#endif
}

SDL_Surface* Backend::WindowImage(int width, int height, Rgba clear, const SDL_Rect& frameRect) {
    if (offscreen == nullptr || width <= 0 || height <= 0) {
        return nullptr;
    }
    if (windowImage != nullptr && (windowImage->w != width || windowImage->h != height)) {
        SDL_FreeSurface(windowImage);
        windowImage = nullptr;
    }
    if (windowImage == nullptr) {
        windowImage =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (windowImage == nullptr) {
            return nullptr;
        }
        SDL_SetSurfaceBlendMode(windowImage, SDL_BLENDMODE_NONE);
    }
    if (renderer != nullptr) {
        SDL_RenderFlush(renderer);
    }
    SDL_FillRect(windowImage, nullptr,
                 SDL_MapRGBA(windowImage->format, clear.r, clear.g, clear.b, clear.a));
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(offscreen, &mode);
    SDL_SetSurfaceBlendMode(offscreen, SDL_BLENDMODE_NONE);
    SDL_Rect at = frameRect;
    if (frameRect.w == offscreen->w && frameRect.h == offscreen->h) {
        SDL_BlitSurface(offscreen, nullptr, windowImage, &at);
    } else if (SDL_SoftStretchLinear(offscreen, nullptr, windowImage, &at) != 0) {
        SDL_BlitScaled(offscreen, nullptr, windowImage, &at);
    }
    SDL_SetSurfaceBlendMode(offscreen, mode);
    return windowImage;
}

bool Backend::MakeOffscreen(int width, int height, uint64_t newGeneration) {
    compositor.Clear();
    lastItemCount = 0;
    if (renderer != nullptr) {
        // Every texture made with it goes with it; what points at one sees the generation change.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        liveTextures = 0;
    }
    if (offscreen != nullptr) {
        SDL_FreeSurface(offscreen);
    }
    offscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (offscreen != nullptr) {
        renderer = SDL_CreateSoftwareRenderer(offscreen);
    }
    generation = newGeneration;
    SetCurrentBackendGeneration(renderer != nullptr ? generation : 0);
    if (renderer != nullptr) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    return renderer != nullptr;
}

void Backend::Close() {
    for (auto& [key, font] : fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    fonts.clear();
    compositor.Clear();
    if (renderer != nullptr) {
        // The renderer destroys every texture made with it; what still points at one sees the
        // generation change and lets it be.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        frameTexture = nullptr;  // went with the renderer
        SetCurrentBackendGeneration(0);
        liveTextures = 0;
    }
    if (windowImage != nullptr) {
        SDL_FreeSurface(windowImage);
        windowImage = nullptr;
    }
    if (offscreen != nullptr) {
        SDL_FreeSurface(offscreen);
        offscreen = nullptr;
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (audioOpen) {
        Mix_CloseAudio();
        audioOpen = false;
        SetCurrentMixerGeneration(0);
    }
}

}  // namespace detail

size_t LiveTextureCount() {
    return detail::LiveRendererTextures();
}

int Texture::Width() const {
    return data_ ? data_->width : 0;
}

int Texture::Height() const {
    return data_ ? data_->height : 0;
}

const std::string& Texture::Name() const {
    return data_->name;
}

const std::string& AudioClip::Name() const {
    return data_->name;
}

double AudioClip::Seconds() const {
    return data_->seconds;
}

}  // namespace slotwise::engine
