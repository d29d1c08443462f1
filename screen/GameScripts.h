#pragma once

#include "engine/Engine.h"

namespace slotwise {

// Adds the game screen's section "game" to the state dump.
void AddGameDumpSection(engine::Engine& engine);

// Adds the script commands that play the game screen with real pointer input:
//   tap-cell R C   taps the centre of the cell at row R, column C (blocked cells too);
//   tap-seq TEXT   drags the panel until the first free button showing TEXT is fully visible,
//                  then taps it;
//   solve          plays the current level to the end: selects each empty slot through its
//                  cells (tapping again while the crossing rule picks the other slot) and taps
//                  its answer.
void AddGameScriptCommands(engine::Engine& engine);

}  // namespace slotwise
