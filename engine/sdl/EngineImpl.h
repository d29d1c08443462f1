#pragma once

// Internals shared by the engine's drawing and interface sources.

#include <string>

#include "engine/Engine.h"
#include "engine/UiFrame.h"
#include "engine/sdl/Backend.h"

namespace slotwise::engine {

// Where a text of that alignment sits across (0 left, 1 centre, 2 right) and down (0 top,
// 1 middle, 2 bottom).
inline int HorizontalIndex(TextAlign a) {
    return static_cast<int>(a) % 3;
}
inline int VerticalIndex(TextAlign a) {
    return static_cast<int>(a) / 3;
}

// Text pixels for a label: remade only when what it shows changes (RenderText.cpp).
void EnsureRaster(Engine& engine, detail::Backend& backend, detail::TextRaster& raster,
                  const std::string& text, const std::string& font, bool bold, float pixelSize,
                  int wrapWidth, TextAlign align, Rgba color, uint64_t& rasterisations);

}  // namespace slotwise::engine
