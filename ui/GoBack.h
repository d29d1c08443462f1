#pragma once

namespace slotwise {

namespace engine {
class Engine;
}

// The game's one back operation, for every platform's back: a phone's back gesture or the
// browser's back (the page turns history into it), and Escape on the desktop (the engine's
// keyboard hands Escape here). It taps the top-most shown button marked as the way back where a
// tap reaches it, through the same presses as a finger, so the gates and delays of a tap hold
// (Keyboard::TapBackButton). One step each:
//   - a test ad's overlay: its close button once it shows, else nothing (the ad plays on);
//   - a dialog over the game screen: its close (the level-complete dialog, which has none, its
//     HOME);
//   - the game screen: the HUD's back button (the pack list 0.2 s later);
//   - the pack list: its back button (the title screen 0.2 s later);
//   - the title screen: nothing is left to go back to.
// True when back was taken here (something happened or an ad holds the screen); false on the
// title screen, where the platform may do its own (the desktop ignores it, the page stays).
bool GoBack(engine::Engine& engine);

// The script command `back`, the same operation.
void AddBackScriptCommand(engine::Engine& engine);

}  // namespace slotwise
