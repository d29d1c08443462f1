#pragma once

// The open SDL session of one engine, for the sources of engine/sdl/: every SDL call of the
// engine is made from this folder (and the page's log hook from engine/web/). The rest of the
// engine reaches the platform through interfaces of its own: Display, Media, System, Renderer.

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
#include "engine/ResourceData.h"
#include "engine/sdl/Compositor.h"

namespace slotwise::engine::detail {

// Where a drawn frame goes, one way for each kind of display, which implements it
// (engine/sdl/*Display.cpp): a window's frame texture, a headless run's offscreen screen, or
// the page's canvas fed from an offscreen screen.
class FrameOutput {
  public:
    virtual ~FrameOutput() = default;
    // Pictures keep their own pixels after an upload: the frame is composed from them on the
    // CPU, in the offscreen screen (a headless run, a page).
    virtual bool KeepsPixels() const = 0;
    // Points the renderer at where a frame of width x height is drawn; returns whether that
    // target still holds the frame drawn before (false when it was made anew).
    virtual bool BeginFrame(int width, int height) = 0;
    // Shows the drawn frame at frameRect of the window, the rest cleared to clear, ready to
    // present (nothing for a headless run: its screen is the frame).
    virtual void ShowFrame(Rgba clear, const SDL_Rect& frameRect) = 0;
    // The window filled with clear, as the screen is before anything is drawn.
    virtual void ClearWindow(Rgba clear) = 0;
};

// The open SDL session of one engine: window or offscreen surface, renderer, fonts, uploaded
// textures.
struct Backend {
    FrameOutput* output = nullptr;  // the display that made the session
    SDL_Window* window = nullptr;
    // A screen drawn on the CPU (a headless run, a page): the renderer's target.
    SDL_Surface* offscreen = nullptr;
    SDL_Renderer* renderer = nullptr;
    // A real window draws the screen into this texture, then shows it in the window (ShowFrame).
    SDL_Texture* frameTexture = nullptr;
    int frameTextureWidth = 0;
    int frameTextureHeight = 0;
    // A headless run's simulated window, made when it is looked at (WindowImage).
    SDL_Surface* windowImage = nullptr;
    // What a page's canvas shows: while its size, the frame's place and the margin colour stay,
    // only the places drawn again are copied to it; else it is shown whole.
    bool shown = false;
    int shownWidth = 0;
    int shownHeight = 0;
    SDL_Rect shownFrame{};
    Rgba shownClear{};
    std::vector<uint32_t> staging;  // one place's pixels in the canvas's byte order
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
    // Pictures are composed from their own pixels (a headless run, a page): they need no upload
    // unless the renderer draws them.
    bool ComposesPictures() const { return offscreen != nullptr && output->KeepsPixels(); }
    // The frame's way to the player, as the display does it (FrameOutput).
    bool BeginFrame(int width, int height) { return output->BeginFrame(width, height); }
    void ShowFrame(Rgba clear, const SDL_Rect& frameRect) { output->ShowFrame(clear, frameRect); }
    void ClearWindow(Rgba clear) { output->ClearWindow(clear); }
    // A headless run's simulated window of width x height: the clear colour with the offscreen
    // screen at frameRect (scaled smoothly when its size differs). Null when it cannot be made.
    SDL_Surface* WindowImage(int width, int height, Rgba clear, const SDL_Rect& frameRect);
    // A new offscreen screen of width x height with its own renderer (generation).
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
