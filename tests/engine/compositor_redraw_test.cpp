// The compositor's partial redraw: a frame drawn only where it changed, from the clear screen or
// from a kept under-layer, equals the same frame drawn whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CompositorTestSupport.h"
#include "engine/sdl/Backend.h"
#include "engine/sdl/Compositor.h"

namespace slotwise::engine::detail {
namespace {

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

        ASSERT_EQ(incremental.Pixels(),
                  DrawnWhole(items, {background, cell, card}, throughRenderer))
            << "frame " << frame;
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
        ASSERT_EQ(incremental.Pixels(), DrawnWhole(items, {})) << "frame " << frameNumber;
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
        ASSERT_EQ(incremental.Pixels(), DrawnWhole(items, {})) << "frame " << frameNumber;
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
        ASSERT_EQ(incremental.Pixels(), DrawnWhole(items, {background, cell, panel}))
            << "frame " << frame;
    }
    EXPECT_GT(compositor.UnderLayerUses(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Targets, RedrawTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ThroughTheRenderer" : "OnTheTargetSurface";
                         });

}  // namespace
}  // namespace slotwise::engine::detail
