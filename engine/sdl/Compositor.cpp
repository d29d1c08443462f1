#include "engine/sdl/Compositor.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/sdl/Backend.h"

namespace slotwise::engine::detail {

namespace {

// Prepared pictures not drawn for this many drawn frames are dropped, and the oldest go first
// when they hold more than this many bytes.
constexpr uint64_t PREPARED_FRAMES_KEPT = 300;
constexpr size_t PREPARED_BYTES_KEPT = size_t{16} << 20;
// More separate places than this are drawn again as one rectangle around them all.
constexpr size_t MAX_REGIONS = 12;

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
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

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return !Empty(Intersect(a, b));
}

size_t Area(const SDL_Rect& r) {
    return Empty(r) ? 0 : static_cast<size_t>(r.w) * static_cast<size_t>(r.h);
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

uint32_t Pack(Rgba c) {
    return (static_cast<uint32_t>(c.r) << 24) | (static_cast<uint32_t>(c.g) << 16) |
           (static_cast<uint32_t>(c.b) << 8) | c.a;
}

// Joins overlapping rectangles until none overlap; too many become one.
void Merge(std::vector<SDL_Rect>& rects) {
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                if (Overlap(rects[i], rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
    if (rects.size() > MAX_REGIONS) {
        SDL_Rect all{};
        for (const SDL_Rect& r : rects) {
            all = Union(all, r);
        }
        rects.assign(1, all);
    }
}

// k * v / 255 for every k and v: the product every blending formula of the renderer divides the
// same way.
const std::array<std::array<uint8_t, 256>, 256>& Products() {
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

bool Modulates(Rgba c) {
    return (c.r & c.g & c.b) != 255 || c.a != 255;
}

}  // namespace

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

void Compositor::SetSmooth(bool smooth) {
    if (smooth == smooth_) {
        return;
    }
    smooth_ = smooth;
    Clear();
}

bool Compositor::KeepUnderLayer(const SDL_Surface* target) {
    if (base_ != nullptr && (base_->w != target->w || base_->h != target->h)) {
        SDL_FreeSurface(base_);
        base_ = nullptr;
    }
    if (base_ == nullptr) {
        base_ =
            SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    return base_ != nullptr;
}

void Compositor::CopyPixels(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& area) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::memcpy(static_cast<uint8_t*>(to->pixels) + static_cast<ptrdiff_t>(y) * to->pitch +
                        static_cast<ptrdiff_t>(area.x) * 4,
                    static_cast<const uint8_t*>(from->pixels) +
                        static_cast<ptrdiff_t>(y) * from->pitch +
                        static_cast<ptrdiff_t>(area.x) * 4,
                    static_cast<size_t>(area.w) * 4);
    }
}

void Compositor::Clear() {
    if (base_ != nullptr) {
        SDL_FreeSurface(base_);
        base_ = nullptr;
    }
    baseLength_ = 0;
    baseRect_ = {};
    for (auto& [key, prepared] : prepared_) {
        SDL_FreeSurface(prepared.surface);
    }
    prepared_.clear();
    preparedBytes_ = 0;
    last_.clear();
    kept_ = false;
}

// How an operation reaches the screen. A fill is composed here. A picture drawn at its own
// size, any text, and everything on a renderer without a target go through the renderer. A
// picture drawn at another size is prepared (smoothly scaled) at that size once, as the renderer
// scales it to a temporary picture before blitting that at its size. Where that blit modulates
// or copies, the prepared picture is composed here with its tint baked in; where it only
// blends, the blitter's own arithmetic is used, so the prepared picture is handed to it. A
// picture cut by its clip rectangle inside the screen keeps the renderer's own clipped scaling,
// which samples it by where the clip cuts it; a nine-slice picture is prepared whole and then
// cut, as a renderer that draws through the graphics card cuts it (the scrolling strip's cards
// stay the same pixels as they move under its edges).
Compositor::Path Compositor::PathOf(const DrawItem& item) const {
    if (!haveTarget_ || Empty(item.dst)) {
        return Path::Renderer;
    }
    if (item.kind == DrawItem::Kind::Fill) {
        return Path::Own;
    }
    if (item.kind != DrawItem::Kind::Picture || !item.Scaled() || item.picture == nullptr ||
        item.picture->surface == nullptr) {
        return Path::Renderer;
    }
    const SDL_Rect screen{0, 0, width_, height_};
    const bool inside = Contains(screen, item.dst);
    if (inside && item.clipped && !Contains(item.clip, item.dst) && !item.sliced) {
        return Path::Renderer;
    }
    if (!Modulates(item.color) && item.blend != SDL_BLENDMODE_NONE) {
        return Path::Edge;
    }
    return Path::Own;
}

SDL_Rect Compositor::Visible(const DrawItem& item) const {
    SDL_Rect v = Intersect(item.dst, SDL_Rect{0, 0, width_, height_});
    if (item.clipped) {
        v = Intersect(v, item.clip);
    }
    return v;
}

SDL_Surface* Compositor::PreparedFor(const DrawItem& item, Form form) {
    const uint32_t colour = form == Form::Plain ? 0 : Pack(item.color);
    const NineSlice& s = item.slices;
    const std::array<int, 8> cut =
        item.sliced ? std::array<int, 8>{s.left,      s.right,      s.top,      s.bottom,
                                         s.drawnLeft, s.drawnRight, s.drawnTop, s.drawnBottom}
                    : std::array<int, 8>{};
    const PreparedKey key{item.source, item.dst.w, item.dst.h, colour, form, cut};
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
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(source, &mode);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    auto stretch = [this, source, out](const SDL_Rect* from, const SDL_Rect* to) {
        if (from != nullptr && from->w == to->w && from->h == to->h) {
            SDL_Rect at = *to;
            SDL_BlitSurface(source, from, out, &at);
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
    while (preparedBytes_ > PREPARED_BYTES_KEPT && !prepared_.empty()) {
        auto oldest = prepared_.begin();
        for (auto it = prepared_.begin(); it != prepared_.end(); ++it) {
            if (it->second.lastUsed < oldest->second.lastUsed) {
                oldest = it;
            }
        }
        preparedBytes_ -= static_cast<size_t>(oldest->second.surface->pitch) *
                          static_cast<size_t>(oldest->second.surface->h);
        SDL_FreeSurface(oldest->second.surface);
        prepared_.erase(oldest);
    }
}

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
    const bool fading = blend && item.color.a < 255;
    SDL_Surface* prepared =
        PreparedFor(item, fading ? Form::Plain : blend ? Form::Premultiplied : Form::Modulated);
    if (prepared == nullptr) {
        return;
    }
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
            for (int x = 0; x < area.w; ++x) {
                to[x] = Over(ModulatePremultiplied(from[x], item.color), to[x]);
            }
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

// A blended fill, as the renderer's: the colour premultiplied once, then over every pixel.
void Compositor::Fill(SDL_Surface* target, const SDL_Rect& area, Rgba c) {
    const auto& mul = Products();
    const uint32_t colour = (static_cast<uint32_t>(c.a) << 24) |
                            (static_cast<uint32_t>(mul[c.a][c.r]) << 16) |
                            (static_cast<uint32_t>(mul[c.a][c.g]) << 8) | mul[c.a][c.b];
    SDL_LockSurface(target);
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                               static_cast<ptrdiff_t>(y) * target->pitch) +
                   area.x;
        if (c.a == 255) {
            std::fill(to, to + area.w, colour);
            continue;
        }
        const uint32_t keep = 255u - c.a;
        for (int x = 0; x < area.w; ++x) {
            to[x] = colour + Scale(to[x], keep);
        }
    }
    SDL_UnlockSurface(target);
}

size_t Compositor::Draw(SDL_Renderer* renderer, SDL_Surface* target, int width, int height,
                        Rgba clear, std::vector<DrawItem> items, bool rendererKeeps) {
    ++frame_;
    const bool ownTarget = target != nullptr && target->format->format == SDL_PIXELFORMAT_ARGB8888;
    const bool sameScreen = kept_ && ownTarget == haveTarget_ && width == width_ &&
                            height == height_ && clear == lastClear_ &&
                            items.size() == last_.size();
    width_ = width;
    height_ = height;
    haveTarget_ = ownTarget;
    if (!haveTarget_) {
        // The under-layer is pixels of a target surface; a renderer alone keeps none.
        baseLength_ = 0;
        baseRect_ = {};
        SDL_RendererInfo info{};
        clipMovesSampling_ =
            SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    } else {
        clipMovesSampling_ = true;
    }
    const SDL_Rect screen{0, 0, width, height};

    std::vector<SDL_Rect> regions;
    bool whole = !sameScreen;
    // Each changed operation with where it was and where it is.
    std::vector<std::pair<size_t, SDL_Rect>> changes;
    if (!whole) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i].SameAs(last_[i])) {
                for (const SDL_Rect& v : {Visible(last_[i]), Visible(items[i])}) {
                    if (!Empty(v)) {
                        changes.emplace_back(i, v);
                        regions.push_back(v);
                    }
                }
            }
        }
        regions.erase(std::remove_if(regions.begin(), regions.end(), Empty), regions.end());
        Merge(regions);
        // A copy scaled by the renderer under a clip samples its picture by where the clip cuts
        // it: a region that cuts it must take all of it in, so that it is drawn as before.
        bool grown = clipMovesSampling_;
        while (grown) {
            grown = false;
            for (const DrawItem& item : items) {
                if (item.kind == DrawItem::Kind::Fill || PathOf(item) != Path::Renderer ||
                    !item.Scaled()) {
                    continue;
                }
                const SDL_Rect v = Visible(item);
                for (SDL_Rect& region : regions) {
                    if (Overlap(region, v) && !Contains(region, v)) {
                        region = Union(region, v);
                        grown = true;
                    }
                }
            }
            if (grown) {
                Merge(regions);
            }
        }
        size_t area = 0;
        for (const SDL_Rect& region : regions) {
            area += static_cast<size_t>(region.w) * static_cast<size_t>(region.h);
        }
        if (area * 4 > static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
            // Most of the screen changed: it is drawn again as one region, which still starts
            // from the kept under-layer when only what lies over it changed (a dim fading in
            // over a still board), and keeps one for the frames after.
            whole = !haveTarget_;
            regions.assign(1, screen);
        }
    }

    // The kept under-layer holds, inside its rectangle, what the first baseLength_ operations
    // drew; it stays good while none of them changes there.
    bool baseGood = !whole && baseLength_ > 0;
    for (const auto& [index, where] : changes) {
        baseGood = baseGood && !(index < baseLength_ && Overlap(where, baseRect_));
    }
    if (!baseGood) {
        baseLength_ = 0;
        baseRect_ = {};
    }
    // The first operation that changed inside a region.
    auto firstChangeIn = [&changes, &items](const SDL_Rect& region) {
        size_t first = items.size();
        for (const auto& [index, where] : changes) {
            if (Overlap(where, region)) {
                first = std::min(first, index);
            }
        }
        return first;
    };

    size_t drawn = 0;
    if (whole) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer);
        for (const DrawItem& item : items) {
            DrawItemIn(renderer, target, item, nullptr);
        }
        drawn = static_cast<size_t>(width) * static_cast<size_t>(height);
    } else {
        // The largest region keeps its under-layer for the next frames, which most often change
        // the same things again.
        size_t largest = 0;
        for (size_t k = 1; k < regions.size(); ++k) {
            largest = Area(regions[k]) > Area(regions[largest]) ? k : largest;
        }
        for (size_t k = 0; k < regions.size(); ++k) {
            const SDL_Rect& region = regions[k];
            // Cleared as the whole screen is: the clear colour written as it is.
            SDL_RenderSetClipRect(renderer, &region);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
            SDL_RenderFillRect(renderer, &region);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            const size_t firstChanged = firstChangeIn(region);
            size_t from = 0;
            if (baseLength_ > 0 && baseLength_ <= firstChanged && Contains(baseRect_, region)) {
                SDL_RenderFlush(renderer);
                CopyPixels(base_, target, region);
                from = baseLength_;
                ++underLayerUses_;
            }
            const bool keep = haveTarget_ && from == 0 && k == largest && firstChanged > 0;
            for (size_t i = from; i < items.size(); ++i) {
                if (keep && i == firstChanged) {
                    SDL_RenderFlush(renderer);
                    if (KeepUnderLayer(target)) {
                        CopyPixels(target, base_, region);
                        baseLength_ = firstChanged;
                        baseRect_ = region;
                    }
                }
                if (Overlap(Visible(items[i]), region)) {
                    DrawItemIn(renderer, target, items[i], &region);
                }
            }
            drawn += static_cast<size_t>(region.w) * static_cast<size_t>(region.h);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderFlush(renderer);
    if (target != nullptr) {
        SDL_SetClipRect(target, &screen);
    }
    last_ = std::move(items);
    lastClear_ = clear;
    kept_ = haveTarget_ || (target == nullptr && rendererKeeps);
    DropUnused();
    return drawn;
}

}  // namespace slotwise::engine::detail
