#pragma once

// The painted art of the game screen's board and panel cards, made at the pixel size it is
// drawn at.

#include <string>

#include "engine/Geometry.h"
#include "engine/Resources.h"
#include "engine/Widgets.h"
#include "screen/BoardLayout.h"
#include "screen/PanelArt.h"

namespace slotwise {

namespace engine {
class Engine;
}

// How the board's background is painted for the frame the layout computed: a rounded body with a
// light rim inside its edge, in a soft shadow. On boards as wide as the screen the screen cuts its
// sides; the body's sides and corners then lie beyond the screen, and what shows is a band from
// edge to edge with the same rim along its top and its bottom.
PanelStyle BoardStyle(const BoardFrame& frame, float cellSize, float screenWidth);
// The width of the soft shadow around the board's body, in pixels, for cells cellSize wide.
float BoardShadowWidth(float cellSize);
// The background painted in that style at the size it is drawn at.
engine::TextureRef BoardArt(engine::Engine& e, const BoardFrame& frame, float cellSize);

// Art drawn as a nine-slice image: the picture, painted once at the screen's interface scale,
// and the insets that cut its corners; every size it is drawn at keeps those corners.
struct SlicedArt {
    engine::TextureRef texture;
    engine::Insets insets;
};

// Gives the image the art, its corners drawn at unitPixels screen pixels per interface unit as
// painted.
void UseSlicedArt(engine::Image& image, const SlicedArt& art, float unitPixels);

// A panel card: white, tinted by the palette's frame colours. unitPixels is the screen's
// interface scale.
SlicedArt CardArt(engine::Engine& e, float unitPixels);

// The ring of a highlighted card, drawn over the card's edge.
SlicedArt CardRingArt(engine::Engine& e, float unitPixels);

// A white bar with rounded corners of radius interface units, tinted where it is drawn. With a
// height (interface units) it is painted that high and stretched only along its length, so a
// radius of half the height gives round ends.
SlicedArt BarArt(engine::Engine& e, const std::string& name, float unitPixels, float radius,
                 float height = 0.0f);

// The fades over the two ends of the sequence panel, w x h pixels: cards that scroll out of
// view melt into the panel instead of ending in a cut.
engine::TextureRef PanelEdgeArt(engine::Engine& e, int w, int h, bool left);

}  // namespace slotwise
