// The compositor against the software renderer it stands in for: a picture prepared at its
// drawn size and composed here, plain or cut as a nine-slice picture, gives the renderer's own
// pixels.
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

}  // namespace
}  // namespace slotwise::engine::detail
