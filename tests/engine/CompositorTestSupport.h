// The software renderer beside the compositor, for the compositor's suites: a canvas drawn by
// SDL's own renderer, pictures uploaded to it, and draw items of each kind.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/sdl/Backend.h"
#include "engine/sdl/Compositor.h"

namespace slotwise::engine::detail {

constexpr int W = 160;
constexpr int H = 120;
constexpr Rgba CLEAR{30, 40, 60, 255};

struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Canvas() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    ~Canvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::vector<uint32_t> Pixels() const {
        std::vector<uint32_t> out;
        for (int y = 0; y < H; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
            out.insert(out.end(), row, row + W);
        }
        return out;
    }
};

// A picture with every kind of alpha: opaque, clear and in between; with rowsAlike, each row is
// one such colour (a vertical gradient, the straight side of a card).
inline std::shared_ptr<TextureData> MakePicture(uint64_t id, int w, int h, bool opaque,
                                                uint32_t seed, bool rowsAlike = false) {
    auto data = std::make_shared<TextureData>();
    data->id = id;
    data->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(data->surface->pixels) +
                                                y * data->surface->pitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t alphas[] = {0, 255, 255, static_cast<uint32_t>(rng() % 256)};
            const uint32_t a = opaque ? 255u : alphas[rng() % 4];
            row[x] = rowsAlike && x > 0 ? row[0] : (a << 24) | (rng() & 0xFFFFFFu);
        }
    }
    data->opaque = opaque ? 1 : 0;
    return data;
}

struct Picture {
    std::shared_ptr<TextureData> data;
    SDL_Texture* texture = nullptr;
};

inline Picture Upload(Canvas& canvas, std::shared_ptr<TextureData> data) {
    Picture p{std::move(data), nullptr};
    p.texture = SDL_CreateTextureFromSurface(canvas.renderer, p.data->surface);
    SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);  // as the engine uploads pictures
    return p;
}

inline DrawItem PictureItem(const Picture& p, SDL_FRect rect, Rgba tint, bool opaque,
                            const SDL_Rect* clip) {
    DrawItem item;
    item.kind = DrawItem::Kind::Picture;
    item.rect = rect;
    item.dst = DrawItem::CopyPixels(rect);
    item.color = tint;
    item.blend = opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    item.texture = p.texture;
    item.picture = p.data.get();
    item.source = p.data->id;
    item.sourceWidth = p.data->surface->w;
    item.sourceHeight = p.data->surface->h;
    item.clipped = clip != nullptr;
    item.clip = clip != nullptr ? *clip : SDL_Rect{};
    return item;
}

// The same picture cut as a nine-slice picture.
inline DrawItem Sliced(DrawItem item, NineSlice cut) {
    item.sliced = true;
    item.slices = cut;
    return item;
}

inline DrawItem FillItem(SDL_FRect rect, Rgba colour) {
    DrawItem item;
    item.kind = DrawItem::Kind::Fill;
    item.rect = rect;
    item.dst = DrawItem::FillPixels(rect);
    item.color = colour;
    return item;
}

// What the renderer draws for the same operations, one by one.
inline void DrawWithRenderer(Canvas& canvas, const std::vector<DrawItem>& items) {
    SDL_SetRenderDrawColor(canvas.renderer, CLEAR.r, CLEAR.g, CLEAR.b, CLEAR.a);
    SDL_RenderClear(canvas.renderer);
    for (const DrawItem& item : items) {
        SDL_RenderSetClipRect(canvas.renderer, item.clipped ? &item.clip : nullptr);
        if (item.kind == DrawItem::Kind::Fill) {
            SDL_SetRenderDrawColor(canvas.renderer, item.color.r, item.color.g, item.color.b,
                                   item.color.a);
            SDL_RenderFillRectF(canvas.renderer, &item.rect);
            continue;
        }
        SDL_SetTextureBlendMode(item.texture, item.blend);
        SDL_SetTextureColorMod(item.texture, item.color.r, item.color.g, item.color.b);
        SDL_SetTextureAlphaMod(item.texture, item.color.a);
        item.CopyWithRenderer(canvas.renderer);  // nine copies for a nine-slice picture
    }
    SDL_RenderSetClipRect(canvas.renderer, nullptr);
    SDL_RenderFlush(canvas.renderer);
}

// The software renderer on a surface needs no video driver.

// What a fresh compositor draws of `items` on a fresh canvas: the same frame drawn whole, for a
// frame drawn only where it changed to be held against. Each picture item is pointed at its
// picture (found by its id among `pictures`) uploaded to the fresh canvas.
inline std::vector<uint32_t> DrawnWhole(std::vector<DrawItem> items,
                                        const std::vector<std::shared_ptr<TextureData>>& pictures,
                                        bool throughRenderer = false) {
    Canvas whole;
    std::vector<Picture> uploaded;
    for (const std::shared_ptr<TextureData>& data : pictures) {
        uploaded.push_back(Upload(whole, data));
    }
    for (DrawItem& item : items) {
        item.texture = nullptr;
        for (const Picture& picture : uploaded) {
            if (item.source == picture.data->id) {
                item.texture = picture.texture;
            }
        }
    }
    Compositor fresh;
    fresh.Draw(whole.renderer, throughRenderer ? nullptr : whole.surface, W, H, CLEAR, items);
    return whole.Pixels();
}

class CompositorTest : public testing::Test {};

}  // namespace slotwise::engine::detail
