// The compositor's prepared pictures: a picture drawn at another size than its own is scaled
// once to that size (its tint baked in where that gives the same pixels) and kept while the
// screen shows it, within a budget for the others.
#include "engine/sdl/Compositor.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/sdl/Backend.h"
#include "engine/sdl/PixelOps.h"

namespace slotwise::engine::detail {

using namespace pixels;

namespace {

// Prepared pictures not drawn for this many drawn frames are dropped. Those the screen shows
// (a picture at the size it is drawn at now) are kept; of the others, the oldest go first when
// they hold more than this many bytes.
constexpr uint64_t PREPARED_FRAMES_KEPT = 300;
constexpr size_t PREPARED_BYTES_KEPT = size_t{4} << 20;

// Whether every row of the source inside from is one colour (a panel's vertical gradient, the
// straight top and bottom of a rounded card).
bool RowsAlike(const SDL_Surface* source, const SDL_Rect& from) {
    for (int y = from.y; y < from.y + from.h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source->pixels) +
                                              static_cast<ptrdiff_t>(y) * source->pitch) +
            from.x;
        for (int x = 1; x < from.w; ++x) {
            if (row[x] != row[0]) {
                return false;
            }
        }
    }
    return true;
}

// Smooth scaling of a source whose rows are each one colour: every column of the result is
// the same vertical blend of that colour's rows, and each horizontal blend is of two equal
// pixels, which gives that pixel back. So two columns are scaled (the least the scaler takes)
// and the first is copied along each row: the same pixels for a fraction of the work.
bool StretchAlikeRows(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* out,
                      const SDL_Rect& to) {
    if (from.w < 2 || to.w < 2 || source->format->format != out->format->format ||
        SDL_MUSTLOCK(source) || !RowsAlike(source, from)) {
        return false;
    }
    SDL_Rect columns{from.x, from.y, 2, from.h};
    SDL_Rect drawn{to.x, to.y, 2, to.h};
    if (SDL_SoftStretchLinear(source, &columns, out, &drawn) != 0) {
        return false;
    }
    for (int y = to.y; y < to.y + to.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                static_cast<ptrdiff_t>(y) * out->pitch) +
                    to.x;
        std::fill(row + 1, row + to.w, row[0]);
    }
    return true;
}

}  // namespace

Compositor::PreparedKey Compositor::KeyOf(const DrawItem& item, Form form) {
    const uint32_t colour = form == Form::Plain ? 0 : Pack(item.color);
    const NineSlice& s = item.slices;
    const std::array<int, 8> cut =
        item.sliced ? std::array<int, 8>{s.left,      s.right,      s.top,      s.bottom,
                                         s.drawnLeft, s.drawnRight, s.drawnTop, s.drawnBottom}
                    : std::array<int, 8>{};
    return {item.source, item.dst.w, item.dst.h, colour, form, cut};
}

SDL_Surface* Compositor::PreparedFor(const DrawItem& item, Form form) {
    const PreparedKey key = KeyOf(item, form);
    if (auto it = prepared_.find(key); it != prepared_.end()) {
        it->second.lastUsed = frame_;
        return it->second.surface;
    }
    SDL_Surface* source = item.picture->surface;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, item.dst.w, item.dst.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out == nullptr) {
        return nullptr;
    }
    // Smooth (bilinear) scaling, as the renderer's own scaled copies are set to; each piece of
    // a nine-slice picture from its own part of the source alone, as the renderer copies it.
    // Copied as they are: no tint a blit of the picture left on its pixels, no blending.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(source, &mode);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    Uint8 tint[4] = {255, 255, 255, 255};
    SDL_GetSurfaceColorMod(source, &tint[0], &tint[1], &tint[2]);
    SDL_GetSurfaceAlphaMod(source, &tint[3]);
    SDL_SetSurfaceColorMod(source, 255, 255, 255);
    SDL_SetSurfaceAlphaMod(source, 255);
    auto stretch = [this, source, out](const SDL_Rect* from, const SDL_Rect* to) {
        if (from != nullptr && from->w == to->w && from->h == to->h) {
            SDL_Rect at = *to;
            SDL_BlitSurface(source, from, out, &at);
            return;
        }
        const SDL_Rect whole{0, 0, source->w, source->h};
        if (smooth_ && StretchAlikeRows(source, from != nullptr ? *from : whole, out, *to)) {
            return;
        }
        const int done = smooth_ ? SDL_SoftStretchLinear(source, from, out, to)
                                 : SDL_SoftStretch(source, from, out, to);
        if (done != 0) {
            SDL_Rect at = to != nullptr ? *to : SDL_Rect{0, 0, out->w, out->h};
            SDL_BlitScaled(source, from, out, &at);
        }
    };
    if (item.sliced) {
        DrawItem placed = item;
        placed.dst.x = 0;
        placed.dst.y = 0;
        SlicePiece pieces[9];
        const size_t n = placed.Pieces(pieces);
        for (size_t i = 0; i < n; ++i) {
            stretch(&pieces[i].source, &pieces[i].drawn);
        }
    } else {
        const SDL_Rect all{0, 0, out->w, out->h};
        stretch(nullptr, &all);
    }
    SDL_SetSurfaceBlendMode(source, mode);
    SDL_SetSurfaceColorMod(source, tint[0], tint[1], tint[2]);
    SDL_SetSurfaceAlphaMod(source, tint[3]);
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
    if (form != Form::Plain) {
        const auto& mul = Products();
        const Rgba m = item.color;
        SDL_LockSurface(out);
        for (int y = 0; y < out->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                    static_cast<ptrdiff_t>(y) * out->pitch);
            for (int x = 0; x < out->w; ++x) {
                const uint32_t p = row[x];
                if (form == Form::Premultiplied) {
                    row[x] = ModulatePremultiplied(p, m);
                } else {
                    row[x] = (static_cast<uint32_t>(mul[m.a][p >> 24]) << 24) |
                             (static_cast<uint32_t>(mul[m.r][(p >> 16) & 0xFF]) << 16) |
                             (static_cast<uint32_t>(mul[m.g][(p >> 8) & 0xFF]) << 8) |
                             mul[m.b][p & 0xFF];
                }
            }
        }
        SDL_UnlockSurface(out);
    }
    prepared_.emplace(key, Prepared{out, frame_});
    preparedBytes_ += static_cast<size_t>(out->pitch) * static_cast<size_t>(out->h);
    return out;
}

void Compositor::DropUnused() {
    for (auto it = prepared_.begin(); it != prepared_.end();) {
        if (it->second.lastUsed + PREPARED_FRAMES_KEPT < frame_) {
            preparedBytes_ -= static_cast<size_t>(it->second.surface->pitch) *
                              static_cast<size_t>(it->second.surface->h);
            SDL_FreeSurface(it->second.surface);
            it = prepared_.erase(it);
        } else {
            ++it;
        }
    }
    // The pictures of the frame now on the screen, at their sizes.
    std::vector<std::tuple<uint64_t, int, int>> onScreen;
    for (const DrawItem& item : last_) {
        if (item.kind == DrawItem::Kind::Picture) {
            onScreen.emplace_back(item.source, item.dst.w, item.dst.h);
        }
    }
    std::sort(onScreen.begin(), onScreen.end());
    auto shownNow = [&onScreen](const PreparedKey& key) {
        return std::binary_search(
            onScreen.begin(), onScreen.end(),
            std::make_tuple(std::get<0>(key), std::get<1>(key), std::get<2>(key)));
    };
    size_t shown = 0;
    for (const auto& [key, prepared] : prepared_) {
        if (shownNow(key)) {
            shown += static_cast<size_t>(prepared.surface->pitch) *
                     static_cast<size_t>(prepared.surface->h);
        }
    }
    while (preparedBytes_ > shown + PREPARED_BYTES_KEPT) {
        auto oldest = prepared_.end();
        for (auto it = prepared_.begin(); it != prepared_.end(); ++it) {
            if (!shownNow(it->first) &&
                (oldest == prepared_.end() || it->second.lastUsed < oldest->second.lastUsed)) {
                oldest = it;
            }
        }
        if (oldest == prepared_.end()) {
            break;
        }
        preparedBytes_ -= static_cast<size_t>(oldest->second.surface->pitch) *
                          static_cast<size_t>(oldest->second.surface->h);
        SDL_FreeSurface(oldest->second.surface);
        prepared_.erase(oldest);
    }
}

}  // namespace slotwise::engine::detail
