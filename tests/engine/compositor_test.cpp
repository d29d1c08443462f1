// The compositor against the software renderer it stands in for: a picture prepared at its
// drawn size and composed here must give the renderer's own pixels, and a frame drawn only where
// it changed must equal the same frame drawn whole.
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
namespace {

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
std::shared_ptr<TextureData> MakePicture(uint64_t id, int w, int h, bool opaque, uint32_t seed,
                                         bool rowsAlike = false) {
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

Picture Upload(Canvas& canvas, std::shared_ptr<TextureData> data) {
    Picture p{std::move(data), nullptr};
    p.texture = SDL_CreateTextureFromSurface(canvas.renderer, p.data->surface);
    SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);  // as the engine uploads pictures
    return p;
}

DrawItem PictureItem(const Picture& p, SDL_FRect rect, Rgba tint, bool opaque,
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
DrawItem Sliced(DrawItem item, NineSlice cut) {
    item.sliced = true;
    item.slices = cut;
    return item;
}

DrawItem FillItem(SDL_FRect rect, Rgba colour) {
    DrawItem item;
    item.kind = DrawItem::Kind::Fill;
    item.rect = rect;
    item.dst = DrawItem::FillPixels(rect);
    item.color = colour;
    return item;
}

// What the renderer draws for the same operations, one by one.
void DrawWithRenderer(Canvas& canvas, const std::vector<DrawItem>& items) {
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
class CompositorTest : public testing::Test {};

struct PreparedCase {
    const char* name;
    bool opaque;
    Rgba tint;
    SDL_FRect rect;
    bool clip;  // clipped by a rectangle that takes in the whole picture
    bool rowsAlike = false;
};

TEST_F(CompositorTest, PreparedPicturesGiveTheRenderersOwnPixels) {
    const PreparedCase cases[] = {
        {"blended_shrunk", false, {255, 255, 255, 255}, {20.3f, 10.7f, 55.0f, 41.6f}, false},
        {"blended_grown_tinted", false, {200, 120, 40, 255}, {5.0f, 5.0f, 131.0f, 97.0f}, false},
        {"blended_translucent", false, {255, 255, 255, 64}, {40.0f, 30.0f, 37.0f, 52.0f}, true},
        {"opaque_shrunk", true, {255, 255, 255, 255}, {10.0f, 20.0f, 77.0f, 33.0f}, false},
        {"opaque_tinted", true, {90, 200, 255, 255}, {10.0f, 20.0f, 77.0f, 33.0f}, false},
        {"opaque_faded", true, {255, 255, 255, 150}, {10.0f, 20.0f, 77.0f, 33.0f}, false},
        {"across_left_and_top", false, {255, 255, 255, 255}, {-13.5f, -7.2f, 90.0f, 60.0f}, false},
        {"across_right_tinted", false, {255, 180, 180, 200}, {120.0f, 50.0f, 70.0f, 90.0f}, false},
        {"opaque_across_edges",
         true,
         {255, 255, 255, 255},
         {-20.0f, -20.0f, 200.0f, 160.0f},
         false},
        {"rows_alike_grown", false, {255, 255, 255, 255}, {5.0f, 3.0f, 131.0f, 97.0f}, false, true},
        {"rows_alike_shrunk_faded_tinted",
         false,
         {255, 180, 90, 140},
         {20.3f, 10.7f, 55.0f, 41.6f},
         false,
         true},
        {"rows_alike_opaque_faded",
         true,
         {255, 255, 255, 97},
         {11.0f, 20.0f, 78.0f, 33.0f},
         false,
         true},
    };
    for (const PreparedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas expected;
        Canvas actual;
        auto background = MakePicture(1, W, H, true, 7);
        auto art = MakePicture(2, 64, 48, c.opaque, 11, c.rowsAlike);
        const SDL_Rect clip{0, 0, W - 1, H - 1};
        for (Canvas* canvas : {&expected, &actual}) {
            const Picture bg = Upload(*canvas, background);
            const Picture pic = Upload(*canvas, art);
            const std::vector<DrawItem> items = {
                PictureItem(bg, {0.0f, 0.0f, W, H}, {255, 255, 255, 255}, true, nullptr),
                FillItem({8.5f, 9.5f, 100.0f, 70.0f}, {10, 200, 30, 150}),
                PictureItem(pic, c.rect, c.tint, c.opaque, c.clip ? &clip : nullptr),
            };
            if (canvas == &expected) {
                DrawWithRenderer(*canvas, items);
            } else {
                Compositor compositor;
                compositor.Draw(canvas->renderer, canvas->surface, W, H, CLEAR, items);
                EXPECT_GT(compositor.PreparedCount(), 0u);
            }
        }
        EXPECT_EQ(actual.Pixels(), expected.Pixels());
    }
}

struct SlicedCase {
    const char* name;
    bool opaque;
    Rgba tint;
    SDL_FRect rect;
    NineSlice cut;
    bool clip;  // clipped by a rectangle inside the picture
    bool rowsAlike = false;
};

// A nine-slice picture prepared whole at its drawn size gives what the renderer draws with one
// copy per piece, for corners drawn as they are, larger and smaller. Cut by a clip, it keeps
// those pixels inside the clip (the software renderer would sample a clipped scaled copy anew
// by where the clip cuts it; a graphics card does not).
TEST_F(CompositorTest, NineSlicePicturesGiveTheRenderersPiecesPixels) {
    const NineSlice asIs{10, 14, 8, 12, 10, 14, 8, 12};
    const NineSlice larger{10, 14, 8, 12, 15, 21, 12, 18};
    const NineSlice smaller{10, 14, 8, 12, 5, 7, 4, 6};
    const SlicedCase cases[] = {
        {"blended_corners_as_is",
         false,
         {255, 255, 255, 255},
         {20.0f, 10.0f, 100.0f, 60.0f},
         asIs,
         false},
        {"blended_tinted_larger",
         false,
         {200, 120, 40, 255},
         {7.5f, 9.2f, 131.0f, 97.0f},
         larger,
         false},
        {"opaque_smaller",
         true,
         {255, 255, 255, 255},
         {30.0f, 30.0f, 20.0f, 15.0f},
         smaller,
         false},
        {"opaque_faded", true, {255, 255, 255, 150}, {10.0f, 20.0f, 77.0f, 33.0f}, asIs, false},
        {"opaque_as_is_at_source_size",
         true,
         {255, 255, 255, 255},
         {40.0f, 40.0f, 64.0f, 48.0f},
         asIs,
         false},
        {"translucent_cut_by_clip",
         false,
         {255, 255, 255, 90},
         {30.0f, 20.0f, 90.0f, 70.0f},
         larger,
         true},
        {"across_left_and_top",
         false,
         {255, 255, 255, 255},
         {-13.5f, -7.2f, 90.0f, 60.0f},
         larger,
         false},
        {"opaque_across_right_tinted",
         true,
         {255, 180, 180, 255},
         {120.0f, 50.0f, 70.0f, 90.0f},
         asIs,
         false},
        {"rows_alike_larger",
         false,
         {255, 255, 255, 255},
         {7.5f, 9.2f, 131.0f, 97.0f},
         larger,
         false,
         true},
        {"rows_alike_smaller_faded_tinted",
         true,
         {200, 120, 40, 120},
         {30.0f, 30.0f, 41.0f, 27.0f},
         smaller,
         false,
         true},
    };
    for (const SlicedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas expected;
        Canvas actual;
        auto background = MakePicture(1, W, H, true, 7);
        auto art = MakePicture(2, 64, 48, c.opaque, 13, c.rowsAlike);
        const SDL_Rect clip{45, 30, 60, 45};
        Canvas below;  // the frame without the picture, for what lies outside its clip
        for (Canvas* canvas : {&expected, &actual, &below}) {
            const Picture bg = Upload(*canvas, background);
            const Picture pic = Upload(*canvas, art);
            std::vector<DrawItem> items = {
                PictureItem(bg, {0.0f, 0.0f, W, H}, {255, 255, 255, 255}, true, nullptr),
                FillItem({8.5f, 9.5f, 100.0f, 70.0f}, {10, 200, 30, 150}),
                Sliced(PictureItem(pic, c.rect, c.tint, c.opaque, c.clip ? &clip : nullptr), c.cut),
            };
            if (canvas == &below) {
                items.pop_back();
                DrawWithRenderer(*canvas, items);
            } else if (canvas == &expected) {
                items.back().clipped = false;
                DrawWithRenderer(*canvas, items);
            } else {
                Compositor compositor;
                compositor.Draw(canvas->renderer, canvas->surface, W, H, CLEAR, items);
            }
        }
        std::vector<uint32_t> want = expected.Pixels();
        if (c.clip) {
            const std::vector<uint32_t> outside = below.Pixels();
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    const bool in =
                        x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                    want[static_cast<size_t>(y * W + x)] =
                        in ? want[static_cast<size_t>(y * W + x)]
                           : outside[static_cast<size_t>(y * W + x)];
                }
            }
        }
        EXPECT_EQ(actual.Pixels(), want);
    }
}

// Frames of a scene that keeps changing (cards scroll in a clipped strip, now and then a cell
// pulses, a tint or the strip's backing changes, a marker passes over a card cut by the strip's
// edge, a spot among the cells and a picture over the strip come and go): each, drawn only where it
// differs from the one before, must equal the same frame drawn whole on a fresh screen; composed on
// the target surface (headless), or drawn through the renderer alone into a picture it keeps (a
// window's or a page's frame texture).
class RedrawTest : public testing::TestWithParam<bool> {};

TEST_P(RedrawTest, RedrawingOnlyWhatChangedEqualsADrawingOfTheWholeFrame) {
    const bool throughRenderer = GetParam();
    Canvas incremental;
    Compositor compositor;
    auto background = MakePicture(1, 50, 40, true, 3);
    auto cell = MakePicture(2, 40, 40, false, 5);
    auto card = MakePicture(3, 30, 60, false, 9);
    const Picture bg = Upload(incremental, background);
    const Picture cellPicture = Upload(incremental, cell);
    const Picture cardPicture = Upload(incremental, card);
    const SDL_Rect strip{10, 70, 140, 40};
    size_t partial = 0;
    for (int frame = 0; frame < 80; ++frame) {
        const bool pulsing = frame % 9 < 3;
        const float pulse = pulsing ? 1.0f + 0.05f * static_cast<float>(frame % 9) : 1.0f;
        const float scroll = static_cast<float>((frame * 3) % 50);
        std::vector<DrawItem> items;
        // The software renderer samples a scaled copy by where a clip cuts it, so a region that
        // cuts one takes all of it in: through that renderer, a backdrop stretched over the
        // whole screen would have every frame drawn whole.
        if (throughRenderer) {
            items.push_back(FillItem({0.0f, 0.0f, W, H}, {90, 60, 30, 255}));
        } else {
            items.push_back(PictureItem(bg, {-6.0f, -4.0f, W + 12.0f, H + 8.0f},
                                        {255, 255, 255, 255}, true, nullptr));
        }
        for (int i = 0; i < 6; ++i) {
            const float size = i == 2 ? 22.0f * pulse : 22.0f;
            const float x = 8.0f + 25.0f * static_cast<float>(i) - (size - 22.0f) / 2.0f;
            const Rgba tint =
                i == 4 && frame % 20 == 7 ? Rgba{255, 200, 120, 255} : Rgba{255, 255, 255, 255};
            items.push_back(PictureItem(cellPicture, {x, 12.0f, size, size}, tint, false, nullptr));
        }
        if (frame % 7 < 2) {
            items.push_back(FillItem({30.0f, 14.0f, 10.0f, 10.0f}, {20, 200, 20, 180}));
        }
        const uint8_t backing = frame % 25 == 12 ? 90 : 150;
        items.push_back(FillItem({10.0f, 70.0f, 140.0f, 40.0f}, {8, 16, 38, backing}));
        for (int i = 0; i < 4; ++i) {
            const float x = 12.0f + 34.0f * static_cast<float>(i) - scroll;
            items.push_back(PictureItem(cardPicture, {x, 72.0f, 28.0f, 36.0f}, {255, 255, 255, 64},
                                        false, &strip));
        }
        // Cut by the edges of its own clip and never moving; a marker passes over part of it.
        const SDL_Rect window{90, 40, 50, 24};
        items.push_back(PictureItem(cardPicture, {120.0f, 38.0f, 27.0f, 33.0f},
                                    {255, 255, 255, 255}, false, &window));
        // A nine-slice card that widens and narrows now and then.
        const float wide = 40.0f + static_cast<float>((frame / 7) % 3) * 9.0f;
        items.push_back(Sliced(PictureItem(cardPicture, {4.0f, 40.0f, wide, 26.0f},
                                           {255, 255, 255, 255}, false, nullptr),
                               NineSlice{9, 9, 12, 12, 9, 9, 12, 12}));
        // And one that scrolls with the strip, under its edges.
        items.push_back(Sliced(PictureItem(cardPicture, {130.0f - scroll, 74.0f, 37.0f, 32.0f},
                                           {255, 255, 255, 255}, false, &strip),
                               NineSlice{8, 8, 10, 10, 6, 6, 8, 8}));
        const float marker = frame % 10 == 0 ? 125.0f : 100.0f;
        items.push_back(FillItem({marker, 45.0f, 6.0f, 6.0f}, {250, 250, 250, 200}));
        const uint8_t fade = static_cast<uint8_t>(frame % 5 == 0 ? 40 : 170);
        items.push_back(FillItem({10.0f, 112.0f, 60.0f, 4.0f}, {255, 255, 255, fade}));
        if (frame % 11 >= 6) {
            items.push_back(PictureItem(cellPicture, {60.0f, 80.0f, 30.0f, 30.0f},
                                        {255, 255, 255, 200}, false, nullptr));
        }
        const size_t drawn =
            compositor.Draw(incremental.renderer, throughRenderer ? nullptr : incremental.surface,
                            W, H, CLEAR, items, throughRenderer);
        partial += drawn < static_cast<size_t>(W * H) ? 1 : 0;

        Canvas whole;
        std::vector<DrawItem> again = items;
        const Picture bg2 = Upload(whole, background);
        const Picture cell2 = Upload(whole, cell);
        const Picture card2 = Upload(whole, card);
        for (DrawItem& item : again) {
            item.texture = item.source == 1   ? bg2.texture
                           : item.source == 2 ? cell2.texture
                           : item.source == 3 ? card2.texture
                                              : nullptr;
        }
        Compositor fresh;
        fresh.Draw(whole.renderer, throughRenderer ? nullptr : whole.surface, W, H, CLEAR, again);
        ASSERT_EQ(incremental.Pixels(), whole.Pixels()) << "frame " << frame;
    }
    EXPECT_GT(partial, 60u);  // most frames were drawn only in part
    if (!throughRenderer) {
        EXPECT_GT(compositor.UnderLayerUses(), 20u);
    }
}

// The kept under-layer goes stale when what lies below it changes, even in a frame where its
// region is not the largest (so it is not kept again): the next frame that changes only what
// lies over it must not start from the old pixels.
TEST_F(CompositorTest, AnUnderLayerWhoseGroundChangedIsNotUsedAgain) {
    Canvas incremental;
    Compositor compositor;
    const SDL_FRect spot{20.0f, 20.0f, 30.0f, 30.0f};
    struct Frame {
        Rgba ground;   // drawn below the layer that changes
        uint8_t over;  // the alpha of what lies over it
        Rgba far;      // a larger area elsewhere
    };
    const Rgba red{200, 40, 40, 255};
    const Rgba blue{40, 40, 200, 255};
    const Frame frames[] = {
        {red, 100, {10, 10, 10, 255}},
        {red, 120, {10, 10, 10, 255}},  // drawn over the under-layer kept in the frame before
        {red, 140, {10, 10, 10, 255}},
        {blue, 140, {90, 90, 90, 255}},  // the ground changes; the far area is the larger one
        {blue, 160, {90, 90, 90, 255}},  // only what lies over it changes
    };
    int frameNumber = 0;
    for (const Frame& f : frames) {
        // The far area is drawn first: a region whose first operation changed keeps no
        // under-layer, so the one kept over the ground stays the only one.
        const std::vector<DrawItem> items = {
            FillItem({90.0f, 50.0f, 60.0f, 60.0f}, f.far),
            FillItem(spot, f.ground),
            FillItem(spot, {255, 255, 255, f.over}),
        };
        compositor.Draw(incremental.renderer, incremental.surface, W, H, CLEAR, items);
        Canvas whole;
        Compositor fresh;
        fresh.Draw(whole.renderer, whole.surface, W, H, CLEAR, items);
        ASSERT_EQ(incremental.Pixels(), whole.Pixels()) << "frame " << frameNumber;
        ++frameNumber;
    }
    EXPECT_EQ(compositor.UnderLayerUses(), 1u);  // in the second frame only
}

// An operation that comes or goes moves the ones after it along the list: an under-layer kept
// over the first operations no longer holds the first operations of the new list, even where
// the new one does not reach.
TEST_F(CompositorTest, AnOperationThatComesBeforeTheUnderLayerLetsItGo) {
    Canvas incremental;
    Compositor compositor;
    const SDL_FRect spot{20.0f, 20.0f, 30.0f, 30.0f};
    struct Frame {
        bool extra;    // a small fill far from the spot, first in the list
        uint8_t over;  // the alpha of the spot
    };
    const Frame frames[] = {{false, 100}, {false, 120}, {false, 140}, {true, 160},
                            {true, 180},  {false, 200}, {false, 220}};
    int frameNumber = 0;
    for (const Frame& f : frames) {
        std::vector<DrawItem> items;
        if (f.extra) {
            items.push_back(FillItem({120.0f, 100.0f, 8.0f, 8.0f}, {10, 200, 10, 255}));
        }
        items.push_back(FillItem({0.0f, 0.0f, W, H}, {200, 40, 40, 255}));
        items.push_back(FillItem({0.0f, 0.0f, W, H}, {40, 40, 200, 120}));
        items.push_back(FillItem(spot, {255, 255, 255, f.over}));
        const size_t drawn =
            compositor.Draw(incremental.renderer, incremental.surface, W, H, CLEAR, items);
        if (frameNumber > 0) {
            EXPECT_LT(drawn, static_cast<size_t>(W * H)) << "frame " << frameNumber;
        }
        Canvas whole;
        Compositor fresh;
        fresh.Draw(whole.renderer, whole.surface, W, H, CLEAR, items);
        ASSERT_EQ(incremental.Pixels(), whole.Pixels()) << "frame " << frameNumber;
        ++frameNumber;
    }
    EXPECT_GT(compositor.UnderLayerUses(), 2u);
}

// A dialog opening over a scene that just settled: the dim over the whole screen deepens and
// the panel over it grows and fades in, frame after frame. Each frame, drawn from the
// under-layer kept below the cell that moved, the dim blended straight from it, equals the same
// frame drawn whole.
TEST_F(CompositorTest, ADimDeepeningOverAStillSceneEqualsTheWholeFrame) {
    Canvas incremental;
    Compositor compositor;
    auto background = MakePicture(1, 50, 40, true, 3);
    auto cell = MakePicture(2, 40, 40, false, 5);
    auto panel = MakePicture(3, 48, 40, false, 9, true);
    const Picture bg = Upload(incremental, background);
    const Picture cellPicture = Upload(incremental, cell);
    const Picture panelPicture = Upload(incremental, panel);
    for (int frame = 0; frame < 14; ++frame) {
        std::vector<DrawItem> items = {
            PictureItem(bg, {-6.0f, -4.0f, W + 12.0f, H + 8.0f}, {255, 255, 255, 255}, true,
                        nullptr),
            PictureItem(cellPicture,
                        {12.0f, 10.0f, 30.0f + static_cast<float>(std::min(frame, 3)), 30.0f},
                        {255, 255, 255, 255}, false, nullptr),
            FillItem({0.0f, 100.0f, W, 20.0f}, {200, 200, 90, 255}),
        };
        if (frame > 3) {
            const auto share = static_cast<float>(frame - 3) / 8.0f;
            const auto alpha = static_cast<uint8_t>(std::min(255.0f, 40.0f + 215.0f * share));
            items.push_back(
                FillItem({0.0f, 0.0f, W, H}, {4, 10, 26, static_cast<uint8_t>(alpha / 2)}));
            const float w = 90.0f + 30.0f * share;
            const float h = 70.0f + 20.0f * share;
            items.push_back(Sliced(PictureItem(panelPicture, {(W - w) / 2, (H - h) / 2, w, h},
                                               {255, 255, 255, alpha}, false, nullptr),
                                   NineSlice{9, 9, 12, 12, 8, 8, 10, 11}));
            items.push_back(PictureItem(cellPicture, {70.0f, 50.0f, 20.0f + share * 4, 20.0f},
                                        {58, 92, 150, alpha}, false, nullptr));
        }
        compositor.Draw(incremental.renderer, incremental.surface, W, H, CLEAR, items);
        Canvas whole;
        std::vector<DrawItem> again = items;
        const Picture bg2 = Upload(whole, background);
        const Picture cell2 = Upload(whole, cell);
        const Picture panel2 = Upload(whole, panel);
        for (DrawItem& item : again) {
            item.texture = item.source == 1   ? bg2.texture
                           : item.source == 2 ? cell2.texture
                           : item.source == 3 ? panel2.texture
                                              : nullptr;
        }
        Compositor fresh;
        fresh.Draw(whole.renderer, whole.surface, W, H, CLEAR, again);
        ASSERT_EQ(incremental.Pixels(), whole.Pixels()) << "frame " << frame;
    }
    EXPECT_GT(compositor.UnderLayerUses(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Targets, RedrawTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ThroughTheRenderer" : "OnTheTargetSurface";
                         });

}  // namespace
}  // namespace slotwise::engine::detail
