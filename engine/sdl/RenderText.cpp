// A label's text made into pixels with the font renderer, remade only when what it shows
// changes.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/sdl/EngineImpl.h"

namespace slotwise::engine {

namespace {

constexpr int MAX_TEXT_PIXELS = 512;

std::string FontFile(const Engine& engine, const std::string& font, bool bold) {
    if (font.empty()) {
        return engine.DefaultFont(bold);
    }
    const std::filesystem::path p(font);
    if (p.is_relative() && !engine.ResourceRoot().empty()) {
        std::error_code ec;
        const auto below = engine.ResourceRoot() / p;
        if (std::filesystem::is_regular_file(below, ec)) {
            return below.string();
        }
    }
    return font;
}

}  // namespace

void EnsureRaster(Engine& engine, detail::Backend& backend, detail::TextRaster& raster,
                  const std::string& text, const std::string& font, bool bold, float pixelSize,
                  int wrapWidth, TextAlign align, Rgba color, uint64_t& rasterisations) {
    const int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, MAX_TEXT_PIXELS);
    const std::string file = FontFile(engine, font, bold);
    // The pixel size is left out of the key: a label that only grows or shrinks (a pulse) is
    // stretched, not rasterised again.
    std::string key = text;
    key += '\x1f';
    key += file;
    key += '\x1f';
    key += std::to_string(wrapWidth);
    key += '\x1f';
    key += std::to_string(static_cast<int>(align));
    key += '\x1f';
    key += std::to_string((color.r << 24) | (color.g << 16) | (color.b << 8) | color.a);
    if (raster.key == key && raster.backendGeneration == backend.generation) {
        return;
    }
    raster.Release();
    raster.key = key;
    raster.backendGeneration = backend.generation;
    if (text.empty()) {
        return;
    }
    TTF_Font* ttf = backend.Font(file, px);
    if (ttf == nullptr) {
        engine.Log().Warning("Cannot open the font " + file);
        return;
    }
    const int h = HorizontalIndex(align);
    TTF_SetFontWrappedAlign(ttf, h == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                 : h == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                          : TTF_WRAPPED_ALIGN_RIGHT);
    // The text is made in its colour: a colour-modulated blit costs the software renderer about
    // three times a plain one, every frame, while a colour change is rare.
    const SDL_Color ink{color.r, color.g, color.b, color.a};
    // Wrapped rendering makes the surface as wide as the wrap width: one line that fits is made
    // as wide as its text, which is less to draw every frame.
    int lineWidth = 0;
    const bool oneLine = text.find('\n') == std::string::npos &&
                         TTF_SizeUTF8(ttf, text.c_str(), &lineWidth, nullptr) == 0 &&
                         (wrapWidth <= 0 || lineWidth <= wrapWidth);
    SDL_Surface* surface = oneLine ? TTF_RenderUTF8_Blended(ttf, text.c_str(), ink)
                                   : TTF_RenderUTF8_Blended_Wrapped(ttf, text.c_str(), ink,
                                                                    static_cast<Uint32>(wrapWidth));
    ++rasterisations;
    if (surface == nullptr) {
        return;
    }
    raster.texture = SDL_CreateTextureFromSurface(backend.renderer, surface);
    if (raster.texture != nullptr) {
        detail::CountRendererTexture(1);
    }
    raster.serial = detail::NextRasterSerial();
    raster.width = surface->w;
    raster.height = surface->h;
    SDL_FreeSurface(surface);
    if (raster.texture != nullptr) {
        SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(raster.texture, SDL_ScaleModeLinear);
    }
    // Remember the size it was made at, to stretch it when the label is drawn larger or smaller.
    raster.madeAtPixels = static_cast<float>(px);
}

}  // namespace slotwise::engine
