/*
 * Runs the engine with SDL's dummy video and audio drivers and an offscreen image as its screen.
 * Requests to change the window size are queued, and an address to open is only logged.
 */
#include <string>

#include "engine/Engine.h"
#include "engine/sdl/SdlDisplay.h"

namespace slotwise::engine::detail {

bool HeadlessDisplay::Open(std::string_view, int screenWidth, int screenHeight) {
    // SDL picks its drivers when video and audio start, so the hints come before the session.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!StartSession()) {
        return false;
    }
    OpenLibraries();
    if (!backend_->MakeOffscreen(screenWidth, screenHeight, backend_->generation)) {
        Log().Error(std::string("Cannot make the screen: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::optional<WindowMeasure> HeadlessDisplay::SimulatedWindow() const {
    const RunOptions& options = Options();
    // Both sizes must be positive: 800 x 0 gives no simulated window. Points equal pixels here.
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        return WindowMeasure{options.windowWidth, options.windowHeight, options.windowWidth,
                             options.windowHeight};
    }
    return std::nullopt;
}

bool HeadlessDisplay::RequestWindowSize(int width, int height, float) {
    return QueueWindowSize(width, height);
}

void HeadlessDisplay::ScreenResized(int width, int height) {
    RemakeOffscreen(width, height);
}

void HeadlessDisplay::OpenUrl(const std::string& address) {
    Log().Info("Open URL (not opened in a headless run): " + address);
}

}  // namespace slotwise::engine::detail
