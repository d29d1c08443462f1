#pragma once

// Everything that touches SDL lives behind this header, inside engine/ only.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/Types.h"
#include "engine/sdl/Compositor.h"

namespace slotwise::engine::detail {

// Pixels of a texture, kept in memory so that any renderer can upload them. The uploaded copy
// belongs to the texture: it goes when the last reference to the texture goes.
struct TextureData {
    std::string name;
    // RGBA32. A window or a page draws every picture through its renderer alone, so there the
    // pixels go once they are uploaded (the renderer keeps its own copy); a headless run keeps
    // them, for the compositor and for a new offscreen renderer.
    SDL_Surface* surface = nullptr;
    int width = 0;
    int height = 0;
    uint64_t id = 0;                  // unique for the run: never given to another texture
    int opaque = -1;                  // every pixel fully opaque (-1: not looked at yet)
    SDL_Texture* uploaded = nullptr;  // the copy in the renderer of uploadedGeneration
    uint64_t uploadedGeneration = 0;
    void ReleaseUpload();
    ~TextureData();
};

// Samples of a clip; chunk is null for a silent clip.
struct AudioData {
    std::string name;
    Mix_Chunk* chunk = nullptr;
    std::vector<uint8_t> samples;  // owned buffer behind a generated chunk
    double seconds = 0.0;
    uint64_t mixerGeneration = 0;  // the mixer session the chunk belongs to
    ~AudioData();
};

// A label's text as pixels, remade only when what it shows changes.
struct TextRaster {
    std::string key;  // text, font, pixel size, wrap width and alignment it was made for
    SDL_Texture* texture = nullptr;
    uint64_t serial = 0;  // unique for the run: these pixels and no others
    int width = 0;
    int height = 0;
    float madeAtPixels = 0.0f;  // the pixel size it was made at
    uint64_t backendGeneration = 0;
    void Release();
    ~TextRaster() { Release(); }
};

// The open SDL session of one engine: window or offscreen surface, renderer, fonts, uploaded
// textures.
struct Backend {
    bool headless = false;
    SDL_Window* window = nullptr;
    SDL_Surface* offscreen = nullptr;  // headless: the screen, the renderer's target
    SDL_Renderer* renderer = nullptr;
    // A real window draws the screen into this texture, then shows it in the window (ShowFrame).
    SDL_Texture* frameTexture = nullptr;
    int frameTextureWidth = 0;
    int frameTextureHeight = 0;
    // A headless run's simulated window, made when it is looked at (WindowImage).
    SDL_Surface* windowImage = nullptr;
    bool audioOpen = false;
    bool ttfOpen = false;
    bool imageOpen = false;
    uint64_t generation = 0;
    std::map<std::tuple<std::string, int>, TTF_Font*> fonts;
    Compositor compositor;
    size_t lastItemCount = 0;

    // The font file at that pixel size (cached); nullptr when it cannot be opened.
    TTF_Font* Font(const std::string& path, int pixelSize);
    // The uploaded copy of a texture (made on first use, kept by the texture).
    SDL_Texture* Upload(TextureData& data);
    // Points the renderer at where a frame of width x height is drawn: the frame texture (a
    // real window or a page) or the offscreen screen (headless). The frame texture is kept from
    // frame to frame, so that only what changed is drawn into it again; returns whether the
    // renderer's target still holds the frame drawn before (false when it was made anew).
    bool BeginFrame(int width, int height);
    // A real window drawn through the frame texture: clears the window to clear and shows the
    // frame at frameRect (scaled smoothly when its size differs), ready to present. The window's
    // own pixels are not kept after a present, so the whole frame is shown every time.
    void ShowFrame(Rgba clear, const SDL_Rect& frameRect);
    // A headless run's simulated window of width x height: the clear colour with the offscreen
    // screen at frameRect (scaled smoothly when its size differs). Null when it cannot be made.
    SDL_Surface* WindowImage(int width, int height, Rgba clear, const SDL_Rect& frameRect);
    // Headless: a new offscreen screen of width x height with its own renderer (generation).
    // Uploaded pictures and text go with the old renderer and are made again on their next use.
    bool MakeOffscreen(int width, int height, uint64_t newGeneration);
    void Close();
    ~Backend() { Close(); }
};

// The generation of the backend now open (0 when none): rasters and chunks made under another
// generation are stale and must not be used or freed through SDL.
uint64_t CurrentBackendGeneration();
// A number never given before, for the pixels of a new text raster.
uint64_t NextRasterSerial();
// Renderer textures alive now: uploaded pictures and label texts.
size_t LiveRendererTextures();
// Counts a renderer texture made or destroyed by the engine.
void CountRendererTexture(int delta);
uint64_t CurrentMixerGeneration();
void SetCurrentBackendGeneration(uint64_t generation);
void SetCurrentMixerGeneration(uint64_t generation);

}  // namespace slotwise::engine::detail
