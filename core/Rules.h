#pragma once

#include <cstdint>

#include "core/Types.h"

namespace slotwise {

// The largest number of sequences in one panel frame.
inline constexpr int32_t MAX_ROW_PER_FRAME = 4;

// The price of one hint, in coins.
inline constexpr int32_t COIN_PER_HINT = 150;

// The text colour of a cell revealed by a hint: opaque red.
inline constexpr Rgba HINT_COLOR{255, 0, 0, 255};

// The factor the set-up shuffles every catalogue group with.
inline constexpr float SHUFFLE_FACTOR = 0.7f;

// Seconds: before the message dialogs open, before the level-complete flow, of a hint's pulse.
inline constexpr double SELECT_FIRST_ALERT_DELAY = 0.3;
inline constexpr double NO_FIT_ALERT_DELAY = 0.2;
inline constexpr double COMPLETE_LEVEL_DELAY = 2.0;
inline constexpr float HINT_PULSE_SECONDS = 0.3f;

// Message dialog texts.
inline constexpr const char* MSG_SELECT_CELLS_FIRST = "YOU SHOULD SELECT CELLS FIRST!";
inline constexpr const char* MSG_SEQUENCE_DOES_NOT_FIT = "THIS SEQUENCE DOES NOT FIT HERE !";

// Diagnostic log lines.
inline constexpr const char* LOG_EMPTY_FIT_IN = "Empty - Fit in.";
inline constexpr const char* LOG_FIT_IN = "Fit in.";
inline constexpr const char* LOG_DOUBLE_FIT = "Double Fit !";
inline constexpr const char* LOG_COMPLETED = "Completed.";

}  // namespace slotwise
