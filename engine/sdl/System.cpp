/*
 * Gives the engine logging, a clock, a sleep and its folders through SDL, in functions that keep
 * no state of their own.
 */
#include "engine/System.h"

#include <SDL.h>

namespace slotwise::engine::detail {

void SystemLog(LogLevel level, const std::string& text) {
    switch (level) {
        case LogLevel::Info:
            // The text goes in as an argument, never as the format, so a percent sign in it is
            // printed as it stands.
            SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str());
            break;
        case LogLevel::Warning:
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str());
            break;
        case LogLevel::Error:
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str());
            break;
    }
}

// Only differences mean anything: 5,000,000 ticks at 10,000,000 per second are half a second.
uint64_t ClockTicks() {
    return SDL_GetPerformanceCounter();
}

uint64_t ClockTicksPerSecond() {
    return SDL_GetPerformanceFrequency();
}

void SleepMilliseconds(uint32_t milliseconds) {
    SDL_Delay(milliseconds);
}

std::optional<std::string> ProgramFolderPath() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        return std::nullopt;
    }
    // Copied first, because SDL's string must be freed by the caller.
    std::string folder(base);
    SDL_free(base);
    return folder;
}

std::optional<std::string> PreferencesFolderPath(const std::string& organisation,
                                                 const std::string& application,
                                                 std::string& problem) {
    // SDL creates the folder when it is missing; problem is written only on failure.
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (path == nullptr) {
        problem = SDL_GetError();
        return std::nullopt;
    }
    std::string folder(path);
    SDL_free(path);
    return folder;
}

}  // namespace slotwise::engine::detail
