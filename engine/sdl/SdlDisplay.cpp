/*
 * Chooses the display for a run and does what the displays share: opening and closing SDL with its
 * libraries, and playing sounds. StartSession comes first, then OpenLibraries, which makes a
 * backend without window or renderer; the concrete display adds those, as WindowDisplay::Open
 * does. Each new session or remade offscreen screen takes a fresh generation number, by which
 * rasters and clips from an earlier one are recognised as stale.
 */
#include "engine/sdl/SdlDisplay.h"

#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"

namespace slotwise::engine {

std::unique_ptr<Display> MakeDisplay(Engine& engine) {
    // Tested before the platform, so a headless run in a browser build gets the headless display
    // too.
    if (engine.Options().headless) {
        return std::make_unique<detail::HeadlessDisplay>(engine);
    }
#ifdef __EMSCRIPTEN__
    return std::make_unique<detail::PageDisplay>(engine);
#else
    return std::make_unique<detail::WindowDisplay>(engine);
#endif
}

namespace detail {

namespace {
uint64_t nextBackendGeneration = 1;
}  // namespace

uint64_t SdlDisplay::NextGeneration() {
    return nextBackendGeneration++;
}

const RunOptions& SdlDisplay::Options() const {
    return engine_.Options();
}

EngineLog& SdlDisplay::Log() const {
    return engine_.Log();
}

SdlDisplay::~SdlDisplay() {
    // The backend must go while the libraries are still open. Left to the member's own
    // destruction, it would be released after SDL_Quit.
    backend_.reset();
    if (sdlOpen_) {
        TTF_Quit();
        IMG_Quit();
        Mix_Quit();
        SDL_Quit();
    }
}

// The hints are set before SDL_Init because the video start reads the display density ones.
bool SdlDisplay::StartSession() {
    // One pointer: touches must not come back as mouse events, nor the mouse as touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#if defined(SDL_HINT_WINDOWS_DPI_AWARENESS) && defined(SDL_HINT_WINDOWS_DPI_SCALING)
    // A high-density Windows display: the window is sized in points and drawn at its full
    // pixels, as on other systems, instead of being stretched by the system.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log().Error(std::string("Cannot start SDL: ") + SDL_GetError());
        return false;
    }
    sdlOpen_ = true;
    return true;
}

void SdlDisplay::OpenLibraries() {
    auto backend = std::make_unique<detail::Backend>();
    backend->output = this;
    backend->generation = NextGeneration();

    // A library that fails to open does not stop the session: its flag stays false and the backend
    // is made all the same.
    if (TTF_Init() == 0) {
        backend->ttfOpen = true;
    } else {
        Log().Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
    backend->imageOpen = true;

    // Audio is started apart from video, so a machine without a sound device fails here only and
    // still gets its screen.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        backend->audioOpen = true;
        Mix_AllocateChannels(16);
        SetCurrentMixerGeneration(backend->generation);
    } else {
        Log().Warning(std::string("No audio, the game runs silent: ") + SDL_GetError());
    }
    backend_ = std::move(backend);
}

bool SdlDisplay::QueueWindowSize(int width, int height) {
    // The simulated window's size event takes the real window's way in: the event queue.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = width;
    event.window.data2 = height;
    if (SDL_PushEvent(&event) < 0) {
        Log().Warning(std::string("Cannot queue the window's new size: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlDisplay::RemakeOffscreen(int width, int height) {
    if (backend_ && backend_->renderer != nullptr &&
        !backend_->MakeOffscreen(width, height, NextGeneration())) {
        Log().Error(std::string("Cannot make the screen: ") + SDL_GetError());
    }
}

void SdlDisplay::Play(AudioData& clip, float volume) {
    // A clip from an earlier mixer generation is passed over, since its chunk belongs to a mixer
    // that is no longer the current one.
    if (clip.chunk == nullptr || !AudioOpen() || clip.mixerGeneration != CurrentMixerGeneration()) {
        return;
    }
    // Channel -1 takes any free one; with all 16 busy the clip is dropped without a message. A
    // volume of 0.5 becomes 64 of the mixer's 128, and 1.7 is held to 128.
    const int channel = Mix_PlayChannel(-1, clip.chunk, 0);
    if (channel >= 0) {
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
}

}  // namespace detail

}  // namespace slotwise::engine
