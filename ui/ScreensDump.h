#pragma once

#include "engine/Engine.h"

namespace slotwise {

// The screens' sections of the state dump: "dialogs" (each dialog layer of the game screen:
// shown, and its texts; the two-button dialog's option), "packs" (the pack list's entries with
// their progress text and colour) and "balance" (the stored coin balance).
void AddScreensDumpSections(engine::Engine& engine);

}  // namespace slotwise
