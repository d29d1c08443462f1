#pragma once

// The platform's plain services the engine's parts use: the system log, a fine clock, a pause,
// and the program's and the player's folders (engine/sdl/System.cpp).

#include <cstdint>
#include <optional>
#include <string>

#include "core/Log.h"

namespace slotwise::engine::detail {

// Writes a line to the system's log (the application's category), at its level.
void SystemLog(LogLevel level, const std::string& text);
// A counter that only goes up, ClockTicksPerSecond() a second.
uint64_t ClockTicks();
uint64_t ClockTicksPerSecond();
// Lets the thread sleep for about that many milliseconds.
void SleepMilliseconds(uint32_t milliseconds);
// The folder the program was started from; nullopt when the system does not say.
std::optional<std::string> ProgramFolderPath();
// The player's own folder for the organisation's application, made when missing; nullopt with
// the reason in problem when there is none.
std::optional<std::string> PreferencesFolderPath(const std::string& organisation,
                                                 const std::string& application,
                                                 std::string& problem);

}  // namespace slotwise::engine::detail
