/*
 * Turns picture files, raw pixels, sound files and generated tones into data the engine can draw
 * or play, and measures glyph widths of a font. Pictures from either source end as ARGB8888
 * surfaces in a TextureData. Sounds and tones depend on the mixer's current output format, so each
 * chunk is stored with the mixer generation it was made under.
 */
#include "engine/Media.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/sdl/Backend.h"

namespace slotwise::engine::detail {

namespace {

// A null surface gives a 0 x 0 picture, not a null pointer.
std::shared_ptr<TextureData> WrapSurface(SDL_Surface* surface) {
    auto data = std::make_shared<TextureData>();
    data->surface = surface;
    data->width = surface != nullptr ? surface->w : 0;
    data->height = surface != nullptr ? surface->h : 0;
    return data;
}

}  // namespace

std::shared_ptr<TextureData> DecodePicture(const std::filesystem::path& file,
                                           std::string& problem) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        problem = IMG_GetError();
        return nullptr;
    }
    // Kept in the screen's pixel format only: the renderer takes it as it is.
    SDL_Surface* pixels = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // Conversion makes a second surface, so the loaded one is freed whether or not it
        // succeeds.
        pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    if (pixels == nullptr) {
        // A failed conversion returns null with an empty problem; a failed load returns null with
        // the library's message.
        problem.clear();
        return nullptr;
    }
    return WrapSurface(pixels);
}

std::shared_ptr<TextureData> PictureFromPixels(int width, int height,
                                               const std::vector<Rgba>& pixels) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_LockSurface(surface);
    // Pixels missing from a short list stay clear (the new surface is zeroed).
    const size_t rows =
        std::min(static_cast<size_t>(height), pixels.size() / static_cast<size_t>(width));
    // A list that ends inside a row fills part of one: with width 4, height 3 and 10 pixels, rows
    // is 2 and rest is 2, so the third row gets two pixels. Extra pixels beyond the height are
    // ignored.
    const size_t rest =
        rows < static_cast<size_t>(height) ? pixels.size() % static_cast<size_t>(width) : 0;
    for (size_t y = 0; y < rows + (rest > 0 ? 1 : 0); ++y) {
        // The pitch counts bytes and may be more than width * 4, so the row start is found in
        // bytes before the cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<ptrdiff_t>(y) * surface->pitch);
        const Rgba* from = pixels.data() + y * static_cast<size_t>(width);
        const size_t n = y < rows ? static_cast<size_t>(width) : rest;
        // Rgba is r, g, b, a in memory: read as one little-endian word, red and blue swap.
        static_assert(sizeof(Rgba) == 4);
        for (size_t x = 0; x < n; ++x) {
            uint32_t v = 0;
            std::memcpy(&v, from + x, sizeof v);
            // Red 0x11, green 0x22, blue 0x33, alpha 0xFF is read as 0xFF332211 and stored as
            // 0xFF112233.
            row[x] = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
        }
    }
    SDL_UnlockSurface(surface);
    return WrapSurface(surface);
}

bool DecodeSound(AudioData& data, const std::filesystem::path& file, std::string& problem) {
    data.chunk = Mix_LoadWAV(file.string().c_str());
    if (data.chunk == nullptr) {
        problem = Mix_GetError();
        return false;
    }
    data.mixerGeneration = CurrentMixerGeneration();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency > 0) {
        const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
        // Loading converts the sound to the mixer's format, so its length follows from the mixer's
        // figures: 88200 bytes at 44100 Hz, two channels and 2 bytes a sample last 0.5 seconds.
        data.seconds = static_cast<double>(data.chunk->alen) /
                       (static_cast<double>(frequency) * channels * std::max(bytes, 1));
    }
    return true;
}

void MakeTone(AudioData& data, float frequencyHz) {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // The samples are written as native 16-bit integers; under another format the data is left as
    // it was.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || channels <= 0) {
        return;
    }
    const int frames = static_cast<int>(data.seconds * rate);
    data.samples.resize(static_cast<size_t>(frames) * channels * sizeof(int16_t));
    auto* out = reinterpret_cast<int16_t*>(data.samples.data());
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The volume falls in a straight line from the first frame: with 4 frames, 1, 0.75, 0.5
        // and 0.25.
        const double fade = 1.0 - static_cast<double>(i) / std::max(frames, 1);
        const auto v =
            static_cast<int16_t>(std::sin(2.0 * M_PI * frequencyHz * t) * fade * 0.3 * 32767.0);
        for (int c = 0; c < channels; ++c) {
            out[static_cast<size_t>(i) * channels + c] = v;
        }
    }
    // The chunk points into data.samples without copying, so that buffer must not be resized or
    // freed while the chunk is in use.
    data.chunk = Mix_QuickLoad_RAW(data.samples.data(), static_cast<Uint32>(data.samples.size()));
    data.mixerGeneration = CurrentMixerGeneration();
}

std::optional<std::vector<int>> MeasureGlyphs(const std::string& fontFile, int pixelSize,
                                              std::u32string_view characters) {
    // Initialising is counted: this leaves the window's own use of the library as it was.
    if (TTF_Init() != 0) {
        return std::nullopt;
    }
    std::optional<std::vector<int>> advances;
    if (TTF_Font* font = TTF_OpenFont(fontFile.c_str(), pixelSize)) {
        advances.emplace();
        for (const char32_t c : characters) {
            int advance = 0;
            if (TTF_GlyphIsProvided32(font, c) == 0 ||
                TTF_GlyphMetrics32(font, c, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
                // One missing glyph drops the whole result. An empty character list with a font
                // that opens gives an empty list instead.
                advances.reset();
                break;
            }
            advances->push_back(advance);
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
    return advances;
}

}  // namespace slotwise::engine::detail
