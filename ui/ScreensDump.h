#pragma once

#include "engine/Engine.h"
#include "engine/SingleInstance.h"

namespace slotwise {

class GameFace;

// The screens' sections of the state dump: "dialogs" (each dialog layer of the game screen:
// shown, and its texts; the two-button dialog's option), "packs" (the pack list's entries with
// their progress text and colour) and "balance" (the stored coin balance). face is the game
// screen's HUD while it is open, fetched anew at every dump.
void AddScreensDumpSections(engine::Engine& engine, const engine::SingleInstance<GameFace>& face);

}  // namespace slotwise
