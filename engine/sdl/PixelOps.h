#pragma once

// The rectangle and pixel arithmetic the compositor's sources share: rectangles of the screen,
// and premultiplied ARGB pixels tinted, scaled and laid over one another as SDL's blitter does.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/Types.h"

namespace slotwise::engine::detail::pixels {

inline bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

inline SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

inline SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (Empty(a)) {
        return b;
    }
    if (Empty(b)) {
        return a;
    }
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w);
    const int y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

inline bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

inline bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return !Empty(Intersect(a, b));
}

inline size_t Area(const SDL_Rect& r) {
    return Empty(r) ? 0 : static_cast<size_t>(r.w) * static_cast<size_t>(r.h);
}

inline bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

inline uint32_t Pack(Rgba c) {
    return (static_cast<uint32_t>(c.r) << 24) | (static_cast<uint32_t>(c.g) << 16) |
           (static_cast<uint32_t>(c.b) << 8) | c.a;
}

// k * v / 255 for every k and v: the product every blending formula of the renderer divides the
// same way.
inline const std::array<std::array<uint8_t, 256>, 256>& Products() {
    static const auto table = [] {
        std::array<std::array<uint8_t, 256>, 256> t{};
        for (unsigned k = 0; k < 256; ++k) {
            for (unsigned v = 0; v < 256; ++v) {
                t[k][v] = static_cast<uint8_t>(k * v / 255);
            }
        }
        return t;
    }();
    return table;
}

// A pixel of a copy modulated by colour and alpha and premultiplied by its alpha, as the
// renderer's modulating, blending blitters compute it before they blend.
inline uint32_t ModulatePremultiplied(uint32_t pixel, Rgba m) {
    const auto& mul = Products();
    const uint32_t a = mul[m.a][(pixel >> 24) & 0xFF];
    const uint32_t r = mul[a][mul[m.r][(pixel >> 16) & 0xFF]];
    const uint32_t g = mul[a][mul[m.g][(pixel >> 8) & 0xFF]];
    const uint32_t b = mul[a][mul[m.b][pixel & 0xFF]];
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Each channel of pixel times k / 255, rounded down as the renderer's blitters do: two channels
// at a time, (x + 1 + (x >> 8)) >> 8 being exactly x / 255 for every product of two bytes.
inline uint32_t Scale(uint32_t pixel, uint32_t k) {
    uint32_t rb = (pixel & 0x00FF00FFu) * k;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu) + 0x00010001u) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((pixel >> 8) & 0x00FF00FFu) * k;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu) + 0x00010001u) & 0xFF00FF00u;
    return rb | ag;
}

// Scale for two pixels in one 64-bit word, each channel alone (no product reaches the next).
inline uint64_t Scale2(uint64_t pixels, uint64_t k) {
    constexpr uint64_t LOW = 0x00FF00FF00FF00FFull;
    constexpr uint64_t ONES = 0x0001000100010001ull;
    uint64_t rb = (pixels & LOW) * k;
    rb = ((rb + ((rb >> 8) & LOW) + ONES) >> 8) & LOW;
    uint64_t ag = ((pixels >> 8) & LOW) * k;
    ag = (ag + ((ag >> 8) & LOW) + ONES) & (LOW << 8);
    return rb | ag;
}

// Source-over of a premultiplied pixel: each destination channel, alpha included, keeps
// (255 - alpha) / 255 of itself.
inline uint32_t Over(uint32_t src, uint32_t dst) {
    const uint32_t sa = src >> 24;
    if (sa == 255) {
        return src;
    }
    if (sa == 0) {
        return dst;
    }
    return src + Scale(dst, 255 - sa);
}

inline bool Modulates(Rgba c) {
    return (c.r & c.g & c.b) != 255 || c.a != 255;
}

}  // namespace slotwise::engine::detail::pixels
