#pragma once

#include "engine/Engine.h"
#include "engine/SingleInstance.h"

namespace slotwise {

class GameScene;
// The open game screen, as the program hands it to the commands and the dump: they fetch it anew
// at every step, since the screen may close while a command waits.
using OpenScreen = engine::SingleInstance<GameScene>;

// Adds the game screen's section "game" to the state dump.
void AddGameDumpSection(engine::Engine& engine, const OpenScreen& open);

// Adds the script commands that play the game screen with real pointer input:
//   tap-cell R C   taps the centre of the cell at row R, column C (blocked cells too);
//   tap-seq TEXT   drags the panel until the first free button showing TEXT is fully visible,
//                  then taps it;
//   solve          plays the current level to the end: selects each empty slot through its
//                  cells (tapping again while the crossing rule picks the other slot) and taps
//                  its answer.
void AddGameScriptCommands(engine::Engine& engine, const OpenScreen& open);

}  // namespace slotwise
