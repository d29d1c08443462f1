#pragma once

#include "engine/Engine.h"

namespace slotwise {

// Builds the game screen: the background, the HUD with the sequence panel near the top, the
// dialog layers, the object templates of the board, the sound player and the GameScene
// controller that lays out the board below the panel when it starts.
void BuildGameSceneLayout(engine::Engine& engine);

// The design height of the HUD strip above the panel, and where the panel's centre sits below
// the top of the screen, in interface units.
inline constexpr float TOP_BAR_HEIGHT = 96.0f;
inline constexpr float PANEL_CENTRE_FROM_TOP = TOP_BAR_HEIGHT + 128.0f;

}  // namespace slotwise
