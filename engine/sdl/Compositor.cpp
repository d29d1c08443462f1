#include "engine/sdl/Compositor.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/sdl/Backend.h"
#include "engine/sdl/PixelOps.h"

namespace slotwise::engine::detail {

using namespace pixels;

namespace {

// More separate places than this are drawn again as one rectangle around them all.
constexpr size_t MAX_REGIONS = 12;

// Joins overlapping rectangles until none overlap; too many become one. A rectangle grown by a
// join takes in the rest at once, so a frame of many small changes (every cell of the board)
// costs passes over the list, not a pass for every join.
void Merge(std::vector<SDL_Rect>& rects) {
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size();) {
                if (Overlap(rects[i], rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects[j] = rects.back();
                    rects.pop_back();
                    joined = true;
                } else {
                    ++j;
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

}  // namespace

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
    drawnRegions_.clear();
    fadedBefore_.clear();
    fadedNow_.clear();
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

size_t Compositor::Draw(SDL_Renderer* renderer, SDL_Surface* target, int width, int height,
                        Rgba clear, std::vector<DrawItem> items, bool rendererKeeps) {
    ++frame_;
    const bool ownTarget = target != nullptr && target->format->format == SDL_PIXELFORMAT_ARGB8888;
    const bool sameScreen = kept_ && ownTarget == haveTarget_ && width == width_ &&
                            height == height_ && clear == lastClear_;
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
    // Where the two lists part when operations came or went: before it the operations are the
    // same, and so are those after the changed run at the end of both.
    size_t parted = items.size();
    if (!whole && items.size() == last_.size()) {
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
    } else if (!whole) {
        // A dialog opened over the board, a digit placed: the lists are the same up to head, and
        // from the end back the operations pair off as the same operations, changed or not
        // (kind and picture). Those in between came or went; each pixel outside every changed
        // place is drawn by the same operations in the same order as before.
        const size_t shorter = std::min(items.size(), last_.size());
        size_t head = 0;
        while (head < shorter && items[head].SameAs(last_[head])) {
            ++head;
        }
        size_t tail = 0;
        while (tail < shorter - head) {
            const DrawItem& now = items[items.size() - 1 - tail];
            const DrawItem& before = last_[last_.size() - 1 - tail];
            if (now.kind != before.kind || now.source != before.source) {
                break;
            }
            ++tail;
        }
        parted = head;
        auto changed = [&changes, &regions](size_t index, const SDL_Rect& v) {
            if (!Empty(v)) {
                changes.emplace_back(index, v);
                regions.push_back(v);
            }
        };
        for (size_t i = head; i < last_.size() - tail; ++i) {
            changed(head, Visible(last_[i]));
        }
        for (size_t i = head; i < items.size() - tail; ++i) {
            changed(i, Visible(items[i]));
        }
        for (size_t k = 0; k < tail; ++k) {
            const size_t i = items.size() - 1 - k;
            const DrawItem& before = last_[last_.size() - 1 - k];
            if (!items[i].SameAs(before)) {
                changed(i, Visible(before));
                changed(i, Visible(items[i]));
            }
        }
    }
    if (!whole) {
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
    // Operations that came or went before its end moved the ones after them along the list.
    bool baseGood = !whole && baseLength_ > 0 && baseLength_ <= parted;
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
        // What an opaque fill over the whole screen hides (a screen fading in from black) is
        // not drawn: the fill writes every pixel as it is.
        size_t from = 0;
        for (size_t i = items.size(); haveTarget_ && i-- > 0;) {
            const DrawItem& item = items[i];
            if (item.kind == DrawItem::Kind::Fill && item.color.a == 255 &&
                Contains(item.dst, screen) && (!item.clipped || Contains(item.clip, screen))) {
                from = i;
                break;
            }
        }
        for (size_t i = from; i < items.size(); ++i) {
            DrawItemIn(renderer, target, items[i], nullptr);
        }
        drawn = static_cast<size_t>(width) * static_cast<size_t>(height);
        drawnRegions_.assign(1, screen);
    } else {
        drawnRegions_ = regions;
        // The largest region keeps its under-layer for the next frames, which most often change
        // the same things again.
        size_t largest = 0;
        for (size_t k = 1; k < regions.size(); ++k) {
            largest = Area(regions[k]) > Area(regions[largest]) ? k : largest;
        }
        for (size_t k = 0; k < regions.size(); ++k) {
            const SDL_Rect& region = regions[k];
            SDL_RenderSetClipRect(renderer, &region);
            const size_t firstChanged = firstChangeIn(region);
            const bool fromBase =
                baseLength_ > 0 && baseLength_ <= firstChanged && Contains(baseRect_, region);
            if (!fromBase) {
                // Cleared as the whole screen is: the clear colour written as it is.
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
                SDL_RenderFillRect(renderer, &region);
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            }
            size_t from = 0;
            if (fromBase) {
                SDL_RenderFlush(renderer);
                from = baseLength_;
                // A fill over all of the region first (the dim under a dialog) is blended from
                // the kept under-layer straight into the screen, instead of over a copy of it.
                if (from < items.size() && items[from].kind == DrawItem::Kind::Fill &&
                    PathOf(items[from]) == Path::Own && Contains(Visible(items[from]), region)) {
                    Fill(target, region, items[from].color, base_);
                    ++from;
                } else {
                    CopyPixels(base_, target, region);
                }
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
    fadedBefore_.swap(fadedNow_);
    fadedNow_.clear();
    lastClear_ = clear;
    kept_ = haveTarget_ || (target == nullptr && rendererKeeps);
    DropUnused();
    return drawn;
}

}  // namespace slotwise::engine::detail
