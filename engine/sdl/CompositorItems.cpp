// One operation of a frame's list put on the screen: its pieces, a copy through the renderer,
// a fill or a blit composed on the CPU the way the renderer would draw it.
#include "engine/sdl/Compositor.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/sdl/Backend.h"
#include "engine/sdl/PixelOps.h"

namespace slotwise::engine::detail {

using namespace pixels;

SDL_Rect DrawItem::FillPixels(const SDL_FRect& rect) {
    return {static_cast<int>(rect.x), static_cast<int>(rect.y),
            std::max(static_cast<int>(rect.w), 1), std::max(static_cast<int>(rect.h), 1)};
}

SDL_Rect DrawItem::CopyPixels(const SDL_FRect& rect) {
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w),
            static_cast<int>(rect.h)};
}

bool DrawItem::Scaled() const {
    if (dst.w != sourceWidth || dst.h != sourceHeight) {
        return true;
    }
    return sliced && (slices.drawnLeft != slices.left || slices.drawnRight != slices.right ||
                      slices.drawnTop != slices.top || slices.drawnBottom != slices.bottom);
}

size_t DrawItem::Pieces(SlicePiece (&pieces)[9]) const {
    const NineSlice& s = slices;
    const int sx[4] = {0, s.left, sourceWidth - s.right, sourceWidth};
    const int sy[4] = {0, s.top, sourceHeight - s.bottom, sourceHeight};
    const int dx[4] = {dst.x, dst.x + s.drawnLeft, dst.x + dst.w - s.drawnRight, dst.x + dst.w};
    const int dy[4] = {dst.y, dst.y + s.drawnTop, dst.y + dst.h - s.drawnBottom, dst.y + dst.h};
    size_t n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect from{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_Rect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (!Empty(from) && !Empty(to)) {
                pieces[n++] = {from, to};
            }
        }
    }
    return n;
}

void DrawItem::CopyWithRenderer(SDL_Renderer* renderer) const {
    if (!sliced) {
        SDL_RenderCopyF(renderer, texture, nullptr, &rect);
        return;
    }
    SlicePiece pieces[9];
    const size_t n = Pieces(pieces);
    for (size_t i = 0; i < n; ++i) {
        SDL_RenderCopy(renderer, texture, &pieces[i].source, &pieces[i].drawn);
    }
}

bool DrawItem::SameAs(const DrawItem& other) const {
    return kind == other.kind && SameRect(dst, other.dst) && clipped == other.clipped &&
           (!clipped || SameRect(clip, other.clip)) && color == other.color &&
           blend == other.blend && source == other.source && sourceWidth == other.sourceWidth &&
           sourceHeight == other.sourceHeight && sliced == other.sliced &&
           (!sliced || slices == other.slices);
}

namespace {

// What modulating and premultiplying give an opaque pixel under a tint, channel by channel.
struct OpaqueTint {
    OpaqueTint() = default;
    explicit OpaqueTint(Rgba m) : white((m.r & m.g & m.b) == 255), alpha(m.a) {
        const auto& mul = Products();
        for (unsigned v = 0; v < 256; ++v) {
            r[v] = mul[m.a][mul[m.r][v]];
            g[v] = mul[m.a][mul[m.g][v]];
            b[v] = mul[m.a][mul[m.b][v]];
        }
    }
    uint32_t operator()(uint32_t p) const {
        return (alpha << 24) | (static_cast<uint32_t>(r[(p >> 16) & 0xFF]) << 16) |
               (static_cast<uint32_t>(g[(p >> 8) & 0xFF]) << 8) | b[p & 0xFF];
    }
    bool white = true;
    uint32_t alpha = 255;
    std::array<uint8_t, 256> r{};
    std::array<uint8_t, 256> g{};
    std::array<uint8_t, 256> b{};
};

// A row of a picture fading in or out laid over the screen: each pixel modulated, premultiplied
// and laid over what is there, as Over(ModulatePremultiplied(...)) gives it, with the shorter
// sums where they give the same pixels. The tint's alpha is below full, so every pixel blends.
void FadeRow(const uint32_t* from, uint32_t* to, int width, Rgba tint, const OpaqueTint& opaque) {
    const uint32_t keep = 255u - tint.a;
    int x = 0;
    while (x < width) {
        const uint32_t p = from[x];
        const uint32_t alpha = p >> 24;
        if (alpha == 255) {
            // Under a white tint an opaque pixel keeps tint.a / 255 of each channel, alpha
            // included: two such pixels at a time in one 64-bit word.
            if (opaque.white && x + 1 < width && (from[x + 1] >> 24) == 255) {
                uint64_t src = 0;
                uint64_t dst = 0;
                std::memcpy(&src, from + x, 8);
                std::memcpy(&dst, to + x, 8);
                const uint64_t out = Scale2(src, tint.a) + Scale2(dst, keep);
                std::memcpy(to + x, &out, 8);
                x += 2;
                continue;
            }
            to[x] = opaque(p) + Scale(to[x], keep);
        } else if (alpha != 0) {
            to[x] = Over(ModulatePremultiplied(p, tint), to[x]);
        }
        ++x;
    }
}

}  // namespace

void Compositor::DrawItemIn(SDL_Renderer* renderer, SDL_Surface* target, const DrawItem& item,
                            const SDL_Rect* region) {
    // The clip this item is drawn under: its own, narrowed to the region drawn again.
    bool clipping = item.clipped || region != nullptr;
    SDL_Rect clip{};
    if (item.clipped && region != nullptr) {
        clip = Intersect(item.clip, *region);
    } else if (item.clipped) {
        clip = item.clip;
    } else if (region != nullptr) {
        clip = *region;
    }
    const Path path = PathOf(item);
    if (path == Path::Renderer && item.kind == DrawItem::Kind::Picture && item.texture == nullptr) {
        // A picture held as pixels alone: at its own size it is blitted from them as the
        // renderer would blit its copy; only a scaled one is uploaded for the renderer.
        if (haveTarget_ && !item.Scaled() && item.picture != nullptr &&
            item.picture->surface != nullptr) {
            SDL_RenderFlush(renderer);
            BlitAsRenderer(item, target, clipping ? &clip : nullptr);
            return;
        }
        DrawItem uploaded = item;
        uploaded.texture = upload_ && item.picture != nullptr ? upload_(*item.picture) : nullptr;
        if (uploaded.texture != nullptr) {
            DrawItemIn(renderer, target, uploaded, region);
        }
        return;
    }
    if (path == Path::Renderer) {
        SDL_RenderSetClipRect(renderer, clipping ? &clip : nullptr);
        if (item.kind == DrawItem::Kind::Fill) {
            SDL_SetRenderDrawColor(renderer, item.color.r, item.color.g, item.color.b,
                                   item.color.a);
            SDL_RenderFillRectF(renderer, &item.rect);
        } else {
            SDL_SetTextureBlendMode(item.texture, item.blend);
            SDL_SetTextureColorMod(item.texture, item.color.r, item.color.g, item.color.b);
            SDL_SetTextureAlphaMod(item.texture, item.color.a);
            const SDL_ScaleMode sampling = smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
            SDL_ScaleMode now = sampling;
            if (SDL_GetTextureScaleMode(item.texture, &now) == 0 && now != sampling) {
                SDL_SetTextureScaleMode(item.texture, sampling);
            }
            item.CopyWithRenderer(renderer);
        }
        return;
    }
    const SDL_Rect screen{0, 0, width_, height_};
    const SDL_Rect within = clipping ? Intersect(clip, screen) : screen;
    const SDL_Rect area = Intersect(item.dst, within);
    if (Empty(area)) {
        return;
    }
    // What the renderer still holds goes to the screen first.
    SDL_RenderFlush(renderer);
    if (item.kind == DrawItem::Kind::Fill) {
        Fill(target, area, item.color);
        return;
    }
    if (path == Path::Edge) {
        SDL_Surface* plain = PreparedFor(item, Form::Plain);
        if (plain == nullptr) {
            return;
        }
        SDL_SetSurfaceBlendMode(plain, item.blend);
        SDL_SetClipRect(target, &within);
        SDL_Rect at = item.dst;
        SDL_BlitSurface(plain, nullptr, target, &at);
        return;
    }
    const bool blend = item.blend != SDL_BLENDMODE_NONE;
    // A picture fading in or out (only its opacity below full) is drawn from its plain prepared
    // form, modulated pixel by pixel as it is blended: the same arithmetic as a prepared form
    // with that tint, without preparing the picture again at every step of the fade.
    bool fading = blend && item.color.a < 255;
    if (fading) {
        // Still at the same opacity as in the frame before (a card shown half seen, an edge
        // fade at rest): prepared once with it, as a picture at full opacity is.
        const PreparedKey key = KeyOf(item, Form::Premultiplied);
        if (prepared_.count(key) != 0 || fadedBefore_.count(key) != 0) {
            fading = false;
        } else {
            fadedNow_.insert(key);
        }
    }
    SDL_Surface* prepared = PreparedFor(item, fading  ? Form::Plain
                                              : blend ? Form::Premultiplied
                                                      : Form::Modulated);
    if (prepared == nullptr) {
        return;
    }
    const OpaqueTint opaque = fading ? OpaqueTint(item.color) : OpaqueTint();
    SDL_LockSurface(target);
    for (int y = area.y; y < area.y + area.h; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(
                               static_cast<const uint8_t*>(prepared->pixels) +
                               static_cast<ptrdiff_t>(y - item.dst.y) * prepared->pitch) +
                           (area.x - item.dst.x);
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                               static_cast<ptrdiff_t>(y) * target->pitch) +
                   area.x;
        if (fading) {
            FadeRow(from, to, area.w, item.color, opaque);
        } else if (!blend) {
            std::memcpy(to, from, static_cast<size_t>(area.w) * 4);
        } else {
            for (int x = 0; x < area.w; ++x) {
                to[x] = Over(from[x], to[x]);
            }
        }
    }
    SDL_UnlockSurface(target);
}

// The software renderer's copy of a picture at its own size: the clip set on the screen, the
// picture's tint and blend mode on its pixels, and one blit (one for each piece of a nine-slice
// picture). The pixels keep that tint and mode, as the renderer's copy does, so that the next
// blit of the same look finds its blitter chosen.
void Compositor::BlitAsRenderer(const DrawItem& item, SDL_Surface* target, const SDL_Rect* clip) {
    SDL_Surface* source = item.picture->surface;
    SDL_SetSurfaceColorMod(source, item.color.r, item.color.g, item.color.b);
    SDL_SetSurfaceAlphaMod(source, item.color.a);
    SDL_SetSurfaceBlendMode(source, item.blend);
    SDL_SetClipRect(target, clip);
    if (!item.sliced) {
        SDL_Rect at = item.dst;
        SDL_BlitSurface(source, nullptr, target, &at);
    } else {
        SlicePiece pieces[9];
        const size_t n = item.Pieces(pieces);
        for (size_t i = 0; i < n; ++i) {
            SDL_Rect at = pieces[i].drawn;
            SDL_BlitSurface(source, &pieces[i].source, target, &at);
        }
    }
}

// A blended fill, as the renderer's: the colour premultiplied once, then over every pixel.
void Compositor::Fill(SDL_Surface* target, const SDL_Rect& area, Rgba c, const SDL_Surface* under) {
    const auto& mul = Products();
    const uint32_t colour = (static_cast<uint32_t>(c.a) << 24) |
                            (static_cast<uint32_t>(mul[c.a][c.r]) << 16) |
                            (static_cast<uint32_t>(mul[c.a][c.g]) << 8) | mul[c.a][c.b];
    if (under == nullptr) {
        under = target;
    }
    SDL_LockSurface(target);
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                               static_cast<ptrdiff_t>(y) * target->pitch) +
                   area.x;
        const auto* below =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(under->pixels) +
                                              static_cast<ptrdiff_t>(y) * under->pitch) +
            area.x;
        if (c.a == 255) {
            std::fill(to, to + area.w, colour);
            continue;
        }
        const uint32_t keep = 255u - c.a;
        int x = 0;
        // Two pixels at a time where the row allows: the same arithmetic in 64-bit words.
        for (; x + 1 < area.w; x += 2) {
            uint64_t two = 0;
            std::memcpy(&two, below + x, 8);
            two = Scale2(two, keep) + ((static_cast<uint64_t>(colour) << 32) | colour);
            std::memcpy(to + x, &two, 8);
        }
        for (; x < area.w; ++x) {
            to[x] = colour + Scale(below[x], keep);
        }
    }
    SDL_UnlockSurface(target);
}

}  // namespace slotwise::engine::detail
