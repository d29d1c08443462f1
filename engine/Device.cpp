#include "engine/Device.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/sdl/Backend.h"

namespace slotwise::engine {

namespace {

constexpr float DEFAULT_DPI = 160.0f;

uint64_t nextBackendGeneration = 1;

}  // namespace

Device::Device(Engine& engine) : engine_(engine) {
    const RunOptions& options = engine_.Options();
    dpi_ = options.dpi && *options.dpi > 0.0f ? *options.dpi : DEFAULT_DPI;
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
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log.Error(std::string("Cannot start SDL: ") + SDL_GetError());
        return false;
    }
    sdlOpen_ = true;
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

    const int w = options.screenWidth;
    const int h = options.screenHeight;
    if (options.headless) {
        backend->offscreen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (backend->offscreen != nullptr) {
            backend->renderer = SDL_CreateSoftwareRenderer(backend->offscreen);
        }
    } else {
        const std::string title(windowTitle);
        backend->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
        if (backend->window != nullptr) {
            backend->renderer = SDL_CreateRenderer(
                backend->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (backend->renderer == nullptr) {
                backend->renderer = SDL_CreateRenderer(backend->window, -1, SDL_RENDERER_SOFTWARE);
            }
        }
    }
    if (backend->renderer == nullptr) {
        log.Error(std::string("Cannot make the screen: ") + SDL_GetError());
        backend_ = std::move(backend);
        return false;
    }
    SDL_SetRenderDrawBlendMode(backend->renderer, SDL_BLENDMODE_BLEND);
    detail::SetCurrentBackendGeneration(backend->generation);
    backend_ = std::move(backend);

    if (!options.dpi && !options.headless) {
        float ddpi = 0.0f;
        if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
            dpi_ = ddpi;
        }
    }
    engine_.Loop().ResetRealClock();
    engine_.MarkChanged();
    return true;
}

void Device::PlayClip(const AudioClip& clip, float volume) {
    ++plays_[clip.Name()];
    detail::AudioData& data = clip.Data();
    if (data.chunk == nullptr || !backend_ || !backend_->audioOpen ||
        data.mixerGeneration != detail::CurrentMixerGeneration()) {
        return;
    }
    const int channel = Mix_PlayChannel(-1, data.chunk, 0);
    if (channel >= 0) {
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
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
