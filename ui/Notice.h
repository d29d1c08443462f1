#pragma once

#include <string>

#include "engine/Engine.h"

namespace slotwise {

// A small notice in the game's style: a navy pill near the top of the screen with one or two
// lines of text, over whatever screen is open. It takes no input and blocks nothing, stays
// across screen changes, and goes by itself NOTICE_SECONDS after it was last shown. A second
// notice while one shows replaces its text and starts its time again.
inline constexpr double NOTICE_SECONDS = 4.0;
void ShowNotice(engine::Engine& e, const std::string& text);

// The state dump's `notice`: {"shown": ..., "text": ...} (the text of the last notice, "" before
// the first).
void AddNoticeDumpSection(engine::Engine& e);

// What a player is told when the game could not save: once per run.
inline constexpr const char* SAVE_PROBLEM_NOTICE =
    "Your progress could not be saved. The game keeps it and tries again.";

}  // namespace slotwise
