#pragma once

// Internals shared by the engine's drawing and interface sources.

#include <string>

#include "engine/Engine.h"
#include "engine/UiFrame.h"
#include "engine/sdl/Backend.h"

namespace slotwise::engine {

// Text pixels for a label: remade only when what it shows changes.
void EnsureRaster(Engine& engine, detail::Backend& backend, detail::TextRaster& raster,
                  const std::string& text, const std::string& font, bool bold, float pixelSize,
                  int wrapWidth, TextAlign align, Rgba color, uint64_t& rasterisations);

}  // namespace slotwise::engine
