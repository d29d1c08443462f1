/*
 * Owns the drawing surfaces, window, font cache and audio state behind the engine, and keeps a
 * tally of live renderer textures. Pictures and text hold raw SDL textures that die with their
 * renderer, so they record the generation they were made under, and a release destroys the texture
 * only while that generation is current. MakeOffscreen starts a generation, Upload and Font fill
 * caches on demand, WindowImage copies the frame into an image of the asked size, and Close ends
 * the generation. Sounds follow the same scheme with the mixer's generation.
 */
#include "engine/sdl/Backend.h"

#include <algorithm>
#include <atomic>

#include "engine/Resources.h"

namespace slotwise::engine {

namespace detail {

namespace {

std::atomic<uint64_t> currentBackend{0};
std::atomic<uint64_t> currentMixer{0};
std::atomic<int64_t> liveTextures{0};
std::atomic<uint64_t> rasterSerial{0};
}  // namespace

uint64_t NextRasterSerial() {
    // The first serial is 1, so it differs from the 0 that TextRaster::Release leaves behind.
    return ++rasterSerial;
}

size_t LiveRendererTextures() {
    // The tally is signed and clamped here, because a negative one would turn into a huge size_t.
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
    // opaque is below 0 until the pixels have been scanned, then 0 or 1, so one scan is enough.
    // Without a surface it stays unknown.
    if (opaque >= 0 || surface == nullptr) {
        return;
    }
    opaque = 1;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h && opaque == 1; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) +
                          static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            // Takes four bytes per pixel with alpha in the last: pixel 2 of a row is tested at
            // byte 2 * 4 + 3 = 11. One value other than 255 ends both loops.
            if (row[x * 4 + 3] != 255) {
                opaque = 0;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
}

// Counts a picture once however often it is drawn from its pixels, and not when it has an upload,
// which is counted by itself. The flag tells Upload and the destructor that a count is held.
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

// Generation 0 stands for no mixer. Without the test against 0, a chunk marked 0 would match a
// closed mixer and be freed.
AudioData::~AudioData() {
    // A chunk of a closed mixer session went with it.
    if (chunk != nullptr && mixerGeneration != 0 && mixerGeneration == CurrentMixerGeneration()) {
        Mix_FreeChunk(chunk);
    }
}

// Forgets the raster even when its texture belonged to an earlier renderer. With width and height
// at 0, a label's DrawnTextPixels gives zero until the text is made again.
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

// Fonts are cached by path and pixel size and belong to the backend: callers must not close them,
// and the pointers end with Close.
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
    // Has to come before the surface may be freed below, since the scan needs its pixels.
    data.LookAtOpacity();
    // The pixels are in the screen's own format, so drawing never converts them.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, data.surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Pictures drawn at another size are scaled smoothly, so round shapes keep clean edges.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        // Held once: as its upload now, no longer as pixels drawn alone.
        if (data.drawnFromPixels) {
            // The count taken by CountDrawnFromPixels passes to the upload, so this picture stays
            // at 1 instead of 2 and ReleaseUpload later takes it off.
            data.drawnFromPixels = false;
        } else {
            CountRendererTexture(1);
        }
    }
    data.uploaded = texture;
    data.uploadedGeneration = generation;
    data.width = data.surface->w;
    data.height = data.surface->h;
    // The surface goes only once a texture exists; a failed upload keeps it, so the next call can
    // try again.
    if (texture != nullptr && !output->KeepsPixels()) {
        SDL_FreeSurface(data.surface);
        data.surface = nullptr;
    }
    return texture;
}

// Returns an image that the backend owns and reuses: it lasts until a call with another size or
// Close, and the next call draws over it. The clear colour stays visible around frameRect.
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
        // The renderer may batch its drawing; without the flush the offscreen surface could lack
        // the latest draws.
        SDL_RenderFlush(renderer);
    }
    SDL_FillRect(windowImage, nullptr,
                 SDL_MapRGBA(windowImage->format, clear.r, clear.g, clear.b, clear.a));
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(offscreen, &mode);
    // Copies the pixels as they are, alpha included, instead of blending them with the clear
    // colour; the old mode is put back afterwards.
    SDL_SetSurfaceBlendMode(offscreen, SDL_BLENDMODE_NONE);
    // SDL_BlitSurface writes the clipped rectangle back into its argument, so a copy is passed.
    SDL_Rect at = frameRect;
    if (frameRect.w == offscreen->w && frameRect.h == offscreen->h) {
        SDL_BlitSurface(offscreen, nullptr, windowImage, &at);
    } else if (SDL_SoftStretchLinear(offscreen, nullptr, windowImage, &at) != 0) {
        SDL_BlitScaled(offscreen, nullptr, windowImage, &at);
    }
    SDL_SetSurfaceBlendMode(offscreen, mode);
    return windowImage;
}

// The software renderer draws into the offscreen surface, so the old renderer is destroyed before
// its surface. newGeneration must differ from earlier ones and from 0, which stands for no
// renderer; otherwise stale textures would look current.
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

// Can run twice: handles are nulled, the font map emptied and the audio flag cleared as they are
// released.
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
        // From here on the AudioData destructor leaves its chunk alone.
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

// Width and Height give 0 without data, but this name, like the clip's name and length below, is
// read straight from data_, which therefore must be set.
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
