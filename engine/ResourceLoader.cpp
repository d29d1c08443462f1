#include "engine/ResourceLoader.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/FileText.h"
#include "engine/Engine.h"
#include "engine/sdl/Backend.h"

namespace slotwise::engine {

namespace {

// The screen font's two weights, in a "fonts" folder.
constexpr const char* SCREEN_FONT = "Lato-Bold.ttf";
constexpr const char* SCREEN_FONT_BOLD = "Lato-Black.ttf";

// A path below root, or nullopt when the path is absolute or climbs out of it.
std::optional<std::filesystem::path> Below(const std::filesystem::path& root,
                                           std::string_view path) {
    const std::filesystem::path relative(path);
    if (relative.empty() || relative.is_absolute()) {
        return std::nullopt;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    return root / relative;
}

std::optional<std::filesystem::path> FindResource(const std::filesystem::path& root,
                                                  std::string_view path,
                                                  std::initializer_list<const char*> extensions) {
    auto base = Below(root, path);
    if (!base) {
        return std::nullopt;
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(*base, ec)) {
        return base;
    }
    for (const char* extension : extensions) {
        std::filesystem::path candidate = *base;
        candidate += extension;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

ResourceLoader::ResourceLoader(Engine& engine) : engine_(engine) {
    SetRoot(engine_.Options().assetsDir.value_or(std::filesystem::path()));
}

void ResourceLoader::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    const char* names[2] = {SCREEN_FONT, SCREEN_FONT_BOLD};
    for (int i = 0; i < 2; ++i) {
        std::error_code ec;
        const std::filesystem::path shipped = root_ / "fonts" / names[i];
        defaultFonts_[i] =
            !root_.empty() && std::filesystem::is_regular_file(shipped, ec)
                ? shipped.string()
                : (std::filesystem::path(SLOTWISE_ENGINE_FONTS_DIR) / names[i]).string();
    }
}

std::optional<std::vector<int>> ResourceLoader::GlyphAdvances(
    const std::string& fontFile, int pixelSize, std::u32string_view characters) const {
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

std::optional<std::string> ResourceLoader::LoadText(std::string_view path) const {
    return ReadText(path, std::numeric_limits<size_t>::max()).text;
}

TextRead ResourceLoader::ReadText(std::string_view path, size_t maxBytes) const {
    const auto base = Below(root_, path);
    if (!base) {
        return {std::nullopt, "not a path below the resource folder"};
    }
    std::filesystem::path withExtension = *base;
    withExtension += ".txt";
    // The first candidate that is a file decides; only when neither is there, the resource is
    // missing.
    std::string problem;
    for (const std::filesystem::path& file : {*base, withExtension}) {
        FileText read = ReadFileText(file, maxBytes);
        if (read.text) {
            return {std::move(read.text), {}};
        }
        if (read.fault == FileFault::Missing) {
            continue;
        }
        if (read.fault != FileFault::NotAFile) {
            return {std::nullopt, read.problem};
        }
        if (problem.empty()) {
            problem = read.problem;
        }
    }
    return {std::nullopt, problem.empty() ? "missing resource" : problem};
}

namespace {

TextureRef WrapSurface(std::string name, SDL_Surface* surface, uint64_t id) {
    auto data = std::make_shared<detail::TextureData>();
    data->name = std::move(name);
    data->surface = surface;
    data->width = surface != nullptr ? surface->w : 0;
    data->height = surface != nullptr ? surface->h : 0;
    data->id = id;
    return std::make_shared<const Texture>(std::move(data));
}

}  // namespace

TextureRef ResourceLoader::LoadTexture(std::string_view path) {
    const auto file = FindResource(root_, path, {".png"});
    if (!file) {
        engine_.Log().Warning("No image at '" + std::string(path) + "'");
        return nullptr;
    }
    // Art is shared: each file is decoded once a run and handed to every screen that asks.
    const std::string key = file->lexically_normal().string();
    if (auto it = loaded_.find(key); it != loaded_.end()) {
        return it->second;
    }
    SDL_Surface* loaded = IMG_Load(file->string().c_str());
    if (loaded == nullptr) {
        engine_.Log().Warning("Cannot read the image '" + std::string(path) +
                              "': " + IMG_GetError());
        return nullptr;
    }
    // Kept in the screen's pixel format only: the renderer takes it as it is.
    SDL_Surface* pixels = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_ARGB8888) {
        pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    if (pixels == nullptr) {
        engine_.Log().Warning("Cannot convert the image '" + std::string(path) + "'");
        return nullptr;
    }
    TextureRef texture = WrapSurface(std::string(path), pixels, nextTextureId_++);
    loaded_.emplace(key, texture);
    return texture;
}

TextureRef ResourceLoader::MakeTexture(std::string name, int width, int height,
                                       const std::vector<Rgba>& pixels) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        engine_.Log().Warning("Texture '" + name + "' has a bad size");
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        engine_.Log().Warning("Cannot make the texture '" + name + "'");
        return nullptr;
    }
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        engine_.Log().Warning("Texture '" + name + "' got the wrong number of pixels");
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y) {
        auto* row =
            static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + x;
            const Rgba c = i < pixels.size() ? pixels[i] : Rgba{0, 0, 0, 0};
            const uint32_t argb = (static_cast<uint32_t>(c.a) << 24) |
                                  (static_cast<uint32_t>(c.r) << 16) |
                                  (static_cast<uint32_t>(c.g) << 8) | c.b;
            std::memcpy(row + x * 4, &argb, sizeof argb);
        }
    }
    SDL_UnlockSurface(surface);
    return WrapSurface(std::move(name), surface, nextTextureId_++);
}

TextureRef ResourceLoader::MakeSolidTexture(std::string name, int width, int height, Rgba color) {
    const std::vector<Rgba> pixels(
        static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)), color);
    return MakeTexture(std::move(name), width, height, pixels);
}

namespace {

AudioClipRef WrapAudio(std::shared_ptr<detail::AudioData> data) {
    return std::make_shared<const AudioClip>(std::move(data));
}

// The mixer is open: clips get samples.
bool Audio(Engine& engine) {
    const detail::Backend* backend = engine.GetDevice().Backend();
    return backend != nullptr && backend->audioOpen;
}

}  // namespace

AudioClipRef ResourceLoader::LoadAudioClip(std::string_view path) {
    auto data = std::make_shared<detail::AudioData>();
    data->name = std::string(path);
    const auto file = FindResource(root_, path, {".wav", ".ogg"});
    if (!file) {
        engine_.Log().Warning("No sound at '" + std::string(path) + "'; it plays silent");
        return WrapAudio(std::move(data));
    }
    if (Audio(engine_)) {
        data->chunk = Mix_LoadWAV(file->string().c_str());
        if (data->chunk == nullptr) {
            engine_.Log().Warning("Cannot read the sound '" + std::string(path) +
                                  "': " + Mix_GetError());
        } else {
            data->mixerGeneration = detail::CurrentMixerGeneration();
            int frequency = 0;
            Uint16 format = 0;
            int channels = 0;
            if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency > 0) {
                const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
                data->seconds = static_cast<double>(data->chunk->alen) /
                                (static_cast<double>(frequency) * channels * std::max(bytes, 1));
            }
        }
    }
    return WrapAudio(std::move(data));
}

AudioClipRef ResourceLoader::MakeToneClip(std::string name, float frequencyHz, double seconds) {
    auto data = std::make_shared<detail::AudioData>();
    data->name = std::move(name);
    data->seconds = std::clamp(seconds, 0.0, 5.0);
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Audio(engine_) && Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS &&
        channels > 0) {
        const int frames = static_cast<int>(data->seconds * rate);
        data->samples.resize(static_cast<size_t>(frames) * channels * sizeof(int16_t));
        auto* out = reinterpret_cast<int16_t*>(data->samples.data());
        for (int i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double fade = 1.0 - static_cast<double>(i) / std::max(frames, 1);
            const auto v =
                static_cast<int16_t>(std::sin(2.0 * M_PI * frequencyHz * t) * fade * 0.3 * 32767.0);
            for (int c = 0; c < channels; ++c) {
                out[static_cast<size_t>(i) * channels + c] = v;
            }
        }
        data->chunk =
            Mix_QuickLoad_RAW(data->samples.data(), static_cast<Uint32>(data->samples.size()));
        data->mixerGeneration = detail::CurrentMixerGeneration();
    }
    return WrapAudio(std::move(data));
}

}  // namespace slotwise::engine
