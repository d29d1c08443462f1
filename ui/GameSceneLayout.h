#pragma once

#include "engine/Engine.h"

namespace slotwise {

// Builds the game screen: the background, the HUD with the sequence panel near the top, the
// dialog layers, the object templates of the board, the sound player and the GameScene
// controller that lays out the board below the panel when it starts.
void BuildGameSceneLayout(engine::Engine& engine);

// Has the pictures of the game screen read in the idle frames of the screens before it, so that
// entering a level does not wait for them: what the board and the bars show first, the dialogs'
// art last.
void ReadGameSceneArtAhead(engine::Engine& engine);

// The design height of the HUD strip above the panel, and where the panel's centre sits below
// the top of the screen, in interface units.
inline constexpr float TOP_BAR_HEIGHT = 96.0f;
inline constexpr float PANEL_CENTRE_FROM_TOP = TOP_BAR_HEIGHT + 128.0f;
// Where the panel's centre sits on this screen: on a screen of a taller shape than the design's
// (a tall phone) a little lower, a share of the extra height up to 20 units, so that the panel
// keeps a gap below the top bar.
float PanelCentreFromTop(engine::Engine& engine);

// The settings panel's height: the tallest dialog, centred on the screen, with about as much
// room below its last button as above its title's letters. The lower bar keeps below it, so
// that restart stays within reach under every dialog.
inline constexpr float SETTINGS_PANEL_HEIGHT = 850.0f;
// Every dialog's width, centred on the screen. A column of the lower bar beside the board keeps
// right of it, so that restart stays within reach under every dialog there too.
inline constexpr float DIALOG_PANEL_WIDTH = 640.0f;

}  // namespace slotwise
