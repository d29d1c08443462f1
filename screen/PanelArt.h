#pragma once

// Rounded panels painted at the exact pixel size they are drawn at, so that corners keep their
// radius and edges stay crisp whatever shape a board or a card takes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Types.h"
#include "engine/Resources.h"

namespace slotwise {

namespace engine {
class Engine;
}

// How a rounded rectangle is painted. Lengths are in pixels.
struct PanelStyle {
    float radius = 0.0f;           // corner radius of the body
    float inset = 0.0f;            // from the picture's edge to the body's edge; a shadow fills it
    Rgba top{255, 255, 255, 255};  // the body's colour at its upper edge
    Rgba bottom{255, 255, 255, 255};  // and at its lower edge
    Rgba shadow{0, 0, 0, 0};          // the soft shadow around the body (alpha at the body)
    float shadowDrop = 0.0f;          // how far the shadow sits below the body
    float stroke = 0.0f;              // width of an outline inside the body's edge (0: none)
    Rgba strokeColor{255, 255, 255, 255};
    float sheen = 0.0f;      // height of a faint light band along the body's upper edge (0: none)
    float sideInset = 0.0f;  // further from the left and right edges only, where it stays clear
};

// a + (b - a) * t on every channel, t clamped to [0, 1].
Rgba MixColor(Rgba a, Rgba b, float t);

// The opaque colour `top` shows drawn over the opaque colour `below`.
Rgba ShownOver(Rgba top, Rgba below);

// How far apart two opaque colours read, by their relative luminances: 1 for the same colour, 21
// for black on white. Text wants at least 4.5, secondary text and marks at least 3.
float ContrastRatio(Rgba a, Rgba b);

// The pixels of a w x h picture (row by row from the top) of the style.
std::vector<Rgba> PaintPanel(int w, int h, const PanelStyle& style);

// The same pixels, painted once per run for each size and style and then shared: a later load of
// the game screen at the same size finds its board and cards already painted. The pictures
// kept are bounded by their bytes; the least recently used go first.
std::shared_ptr<const std::vector<Rgba>> PaintedPanel(int w, int h, const PanelStyle& style);

// How many pictures PaintedPanel has painted in this run, rather than found already painted.
size_t PanelPaintCount();

// A w x h strip that fades from `color` at one side (the left when fadeToRight) to clear at the
// other, for the ends of a scrolling strip: `color` in full over its outer two fifths, so that what
// the strip's end cuts through is hidden, then a soft fall to clear.
std::vector<Rgba> PaintEdgeFade(int w, int h, Rgba color, bool fadeToRight);

// The same as a texture, made once while something holds it: every image of one style and size
// shares one.
engine::TextureRef PanelTexture(engine::Engine& e, const std::string& name, int w, int h,
                                const PanelStyle& style);

}  // namespace slotwise
