#pragma once

// What the engine keeps of a picture, a sound and a label's text, shared between the resource
// loader, the components that show them and the SDL sources that make, upload and free them
// (engine/sdl/). The platform's own objects are only pointed at here; their functions are called
// in engine/sdl/ alone, which also defines the destructors.

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct Mix_Chunk;

namespace slotwise::engine::detail {

// Pixels of a texture, kept in memory so that any renderer can upload them. The uploaded copy
// belongs to the texture: it goes when the last reference to the texture goes.
struct TextureData {
    std::string name;
    // RGBA32. A window draws every picture through its renderer alone, so there the pixels go
    // once they are uploaded (the renderer keeps its own copy). A headless run and a page compose
    // pictures from these pixels themselves and upload only the few the renderer must draw.
    SDL_Surface* surface = nullptr;
    int width = 0;
    int height = 0;
    uint64_t id = 0;                  // unique for the run: never given to another texture
    int opaque = -1;                  // every pixel fully opaque (-1: not looked at yet)
    SDL_Texture* uploaded = nullptr;  // the copy in the renderer of uploadedGeneration
    uint64_t uploadedGeneration = 0;
    bool drawnFromPixels = false;  // counted as held for the screen without an upload
    // Looks once whether every pixel is opaque.
    void LookAtOpacity();
    // Counts a picture drawn from its own pixels as held for the screen, once.
    void CountDrawnFromPixels();
    void ReleaseUpload();
    ~TextureData();
};

// Samples of a clip; chunk is null for a silent clip.
struct AudioData {
    std::string name;
    Mix_Chunk* chunk = nullptr;
    // The file still to be read: sounds are decoded in a frame that draws nothing, or when
    // first played, so that loading a screen does not pay for them.
    std::string file;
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

}  // namespace slotwise::engine::detail
