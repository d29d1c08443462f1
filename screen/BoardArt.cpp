#include "screen/BoardArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "screen/PanelArt.h"

namespace slotwise {

namespace {

// The board: deep navy, a shade lighter at the top, in a soft shadow.
constexpr Rgba BOARD_TOP{37, 64, 110, 255};
constexpr Rgba BOARD_BOTTOM{22, 40, 72, 255};
constexpr Rgba BOARD_SHADOW{4, 10, 26, 150};
// A light rim just inside the body's edge: all round a board that shows whole, and along the top
// and the bottom of a band the screen cuts, so that both of its edges read alike.
constexpr Rgba BOARD_RIM{78, 114, 172, 255};
// Cards are white; the palette's frame colours tint them.
constexpr Rgba CARD_WHITE{255, 255, 255, 255};
constexpr Rgba RING_COLOR{255, 185, 56, 255};
// The panel's ends take the colour of its backing.
constexpr Rgba PANEL_EDGE{12, 22, 48, 235};

// Corner radius of a card and the ring's width, in interface units.
constexpr float CARD_RADIUS = 18.0f;
constexpr float RING_WIDTH = 6.0f;

}  // namespace

float BoardShadowWidth(float cellSize) {
    return 0.1f * cellSize;
}

PanelStyle BoardStyle(const BoardFrame& frame, float cellSize, float screenWidth) {
    PanelStyle style;
    // The background reaches 0.3 of a step beyond the cells: the outer third of that is shadow,
    // and the body's corners follow the cells' own at that distance.
    style.inset = BoardShadowWidth(cellSize);
    style.radius = 0.42f * cellSize;
    // Where the screen cuts the sides, the corners round off beyond its edges, so that the edge
    // that shows runs straight to the screen's edge.
    const float hidden = (frame.drawnWidth - screenWidth) * 0.5f;
    if (hidden > 0.0f) {
        style.radius = std::clamp(hidden - style.inset, 0.0f, style.radius);
    }
    style.top = BOARD_TOP;
    style.bottom = BOARD_BOTTOM;
    style.shadow = BOARD_SHADOW;
    style.shadowDrop = 0.03f * cellSize;
    style.sheen = 0.5f * cellSize;
    style.stroke = std::clamp(0.03f * cellSize, 1.5f, 5.0f);
    style.strokeColor = BOARD_RIM;
    return style;
}

engine::TextureRef BoardArt(engine::Engine& e, const BoardFrame& frame, float cellSize) {
    const int w = static_cast<int>(std::lround(frame.drawnWidth));
    const int h = static_cast<int>(std::lround(frame.drawnHeight));
    if (w <= 0 || h <= 0 || cellSize <= 0.0f) {
        return nullptr;
    }
    return PanelTexture(e, "board", w, h,
                        BoardStyle(frame, cellSize, static_cast<float>(e.ScreenWidth())));
}

namespace {

// Corners of radius r pixels take ceil(r) pixels and one more for the smoothed edge; the centre
// between them is two pixels, which a stretch keeps one colour.
int CornerPixels(float radius) {
    return static_cast<int>(std::ceil(std::max(radius, 0.0f))) + 1;
}

SlicedArt Sliced(engine::Engine& e, const std::string& name, const PanelStyle& style, int cornerX,
                 int cornerY, int height) {
    const int w = 2 * cornerX + 2;
    const int h = height > 0 ? height : 2 * cornerY + 2;
    const int vertical = height > 0 ? 0 : cornerY;
    return {PanelTexture(e, name, w, h, style),
            engine::Insets{cornerX, cornerX, vertical, vertical}};
}

}  // namespace

void UseSlicedArt(engine::Image& image, const SlicedArt& art, float unitPixels) {
    image.SetTexture(art.texture);
    image.SetSlices(art.insets, unitPixels);
}

SlicedArt CardArt(engine::Engine& e, float unitPixels) {
    PanelStyle style;
    style.radius = CARD_RADIUS * unitPixels;
    style.top = CARD_WHITE;
    style.bottom = CARD_WHITE;
    const int corner = CornerPixels(style.radius);
    return Sliced(e, "card", style, corner, corner, 0);
}

SlicedArt CardRingArt(engine::Engine& e, float unitPixels) {
    PanelStyle style;
    style.radius = (CARD_RADIUS + RING_WIDTH) * unitPixels;
    style.top = Rgba{RING_COLOR.r, RING_COLOR.g, RING_COLOR.b, 0};
    style.bottom = style.top;
    style.stroke = RING_WIDTH * unitPixels;
    style.strokeColor = RING_COLOR;
    const int corner = CornerPixels(style.radius);
    return Sliced(e, "ring", style, corner, corner, 0);
}

SlicedArt BarArt(engine::Engine& e, const std::string& name, float unitPixels, float radius,
                 float height) {
    PanelStyle style;
    style.radius = radius * unitPixels;
    const int corner = CornerPixels(style.radius);
    const int h =
        height > 0.0f ? std::max(1, static_cast<int>(std::lround(height * unitPixels))) : 0;
    return Sliced(e, name, style, corner, corner, h);
}

engine::TextureRef PanelEdgeArt(engine::Engine& e, int w, int h, bool left) {
    w = std::max(1, w);
    h = std::max(1, h);
    const std::string name = std::string(left ? "edge-left" : "edge-right") + "@" +
                             std::to_string(w) + "x" + std::to_string(h);
    return e.MakeTexture(name, w, h, PaintEdgeFade(w, h, PANEL_EDGE, left));
}

}  // namespace slotwise
