#pragma once

// The painted art of the game screen's board and panel cards, made at the pixel size it is
// drawn at.

#include "engine/Resources.h"
#include "screen/BoardLayout.h"
#include "screen/PanelArt.h"

namespace slotwise {

namespace engine {
class Engine;
}

// How the board's background is painted for the frame the layout computed. It has no outline:
// on boards as wide as the screen the screen cuts its sides, and what is left reads as a band
// across the screen rather than a broken frame; its corners then round off beyond the screen.
PanelStyle BoardStyle(const BoardFrame& frame, float cellSize, float screenWidth);
// The background painted in that style at the size it is drawn at.
engine::TextureRef BoardArt(engine::Engine& e, const BoardFrame& frame, float cellSize);

// A panel card of w x h pixels: white, tinted by the palette's frame colours.
engine::TextureRef CardArt(engine::Engine& e, int w, int h, float unitPixels);

// The ring of a highlighted card, drawn over the card's edge.
engine::TextureRef CardRingArt(engine::Engine& e, int w, int h, float unitPixels);

// The fades over the two ends of the sequence panel, w x h pixels: cards that scroll out of
// view melt into the panel instead of ending in a cut.
engine::TextureRef PanelEdgeArt(engine::Engine& e, int w, int h, bool left);

}  // namespace slotwise
