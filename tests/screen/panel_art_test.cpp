// The painted board and card art: corners that keep their radius at every size, and a board
// background whose visible part stays whole where the screen cuts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "screen/BoardArt.h"
#include "screen/PanelArt.h"

namespace slotwise {
namespace {

uint8_t AlphaAt(const std::vector<Rgba>& pixels, int w, int x, int y) {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)].a;
}

TEST(PanelArtTest, CornersKeepTheirRadiusAtEveryWidth) {
    PanelStyle style;
    style.radius = 24.0f;
    const int h = 240;
    const std::vector<Rgba> narrow = PaintPanel(100, h, style);
    for (const int w : {100, 160, 340}) {
        SCOPED_TRACE("width " + std::to_string(w));
        const std::vector<Rgba> card = PaintPanel(w, h, style);
        ASSERT_EQ(card.size(), static_cast<size_t>(w) * h);
        // The corner pixels are clear and the middle is solid.
        EXPECT_EQ(AlphaAt(card, w, 0, 0), 0);
        EXPECT_EQ(AlphaAt(card, w, w - 1, h - 1), 0);
        EXPECT_EQ(AlphaAt(card, w, w / 2, h / 2), 255);
        // Every corner is the narrow card's corner, pixel for pixel: no oval at wide sizes.
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                ASSERT_EQ(AlphaAt(card, w, x, y), AlphaAt(narrow, 100, x, y));
                ASSERT_EQ(AlphaAt(card, w, w - 1 - x, h - 1 - y), AlphaAt(narrow, 100, x, y));
            }
        }
    }
}

TEST(PanelArtTest, PaintedPicturesAreSharedOnlyBetweenEqualSizesAndStyles) {
    PanelStyle base;
    base.radius = 13.25f;  // a style no other test paints, so that every picture here is new
    base.inset = 3.0f;
    base.shadow = Rgba{0, 0, 0, 120};
    PanelStyle rounder = base;
    rounder.radius = 17.0f;
    PanelStyle tinted = base;
    tinted.bottom = Rgba{200, 210, 255, 255};
    PanelStyle narrower = base;
    narrower.sideInset = 6.0f;
    struct Case {
        int w;
        int h;
        const PanelStyle* style;
    };
    const Case cases[] = {{90, 40, &base},    {91, 40, &base},   {90, 41, &base},
                          {90, 40, &rounder}, {90, 40, &tinted}, {90, 40, &narrower}};
    const size_t paintedBefore = PanelPaintCount();
    std::vector<std::shared_ptr<const std::vector<Rgba>>> pictures;
    for (const Case& c : cases) {
        pictures.push_back(PaintedPanel(c.w, c.h, *c.style));
        // What is kept is exactly what painting gives.
        EXPECT_EQ(*pictures.back(), PaintPanel(c.w, c.h, *c.style));
    }
    EXPECT_EQ(PanelPaintCount(), paintedBefore + std::size(cases));
    for (size_t i = 0; i < pictures.size(); ++i) {
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            EXPECT_NE(*pictures[i], *pictures[j]) << "cases " << i << " and " << j;
        }
    }
    // Asked again, every one is the picture already painted.
    for (size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(PaintedPanel(cases[i].w, cases[i].h, *cases[i].style), pictures[i]);
    }
    EXPECT_EQ(PanelPaintCount(), paintedBefore + std::size(cases));
}

TEST(PanelArtTest, TheShadowFadesOutToTheEdge) {
    PanelStyle style;
    style.radius = 10.0f;
    style.inset = 12.0f;
    style.shadow = Rgba{0, 0, 0, 160};
    const std::vector<Rgba> p = PaintPanel(80, 80, style);
    // Clear at the picture's edge, darker towards the body, the body itself solid.
    EXPECT_EQ(AlphaAt(p, 80, 40, 0), 0);
    EXPECT_GT(AlphaAt(p, 80, 40, 9), AlphaAt(p, 80, 40, 3));
    EXPECT_EQ(AlphaAt(p, 80, 40, 40), 255);
}

TEST(PanelArtTest, ABarWithClearEndsIsSolidOnlyBetweenThem) {
    // A line 3 pixels thick with round ends, 10.5 pixels clear at each end of a 40 pixel picture.
    PanelStyle style;
    style.radius = 1.5f;
    style.sideInset = 10.5f;
    const std::vector<Rgba> p = PaintPanel(40, 3, style);
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(AlphaAt(p, 40, x, 1), 0) << x;
        EXPECT_EQ(AlphaAt(p, 40, 39 - x, 1), 0) << x;
    }
    for (int x = 12; x < 28; ++x) {
        EXPECT_EQ(AlphaAt(p, 40, x, 1), 255) << x;
    }
}

TEST(PanelArtTest, ContrastAndCompositingFollowTheLuminances) {
    const Rgba black{0, 0, 0, 255};
    const Rgba white{255, 255, 255, 255};
    EXPECT_NEAR(ContrastRatio(black, white), 21.0f, 0.01f);
    EXPECT_NEAR(ContrastRatio(white, black), 21.0f, 0.01f);
    EXPECT_NEAR(ContrastRatio(Rgba{81, 93, 118, 255}, Rgba{81, 93, 118, 255}), 1.0f, 1e-5f);
    // Mid grey on white: about 4 to 1.
    EXPECT_NEAR(ContrastRatio(Rgba{128, 128, 128, 255}, white), 3.95f, 0.02f);
    // A quarter of white over black, and a clear colour over anything.
    EXPECT_EQ(ShownOver(Rgba{255, 255, 255, 64}, black), (Rgba{64, 64, 64, 255}));
    EXPECT_EQ(ShownOver(Rgba{255, 0, 0, 0}, Rgba{10, 20, 30, 255}), (Rgba{10, 20, 30, 255}));
}

TEST(PanelArtTest, BoardCornersLieBeyondTheScreenWhereItCutsTheBoard) {
    struct Case {
        float screenWidth;
        float drawnWidth;
        float cellSize;
        bool cut;
    };
    const Case cases[] = {
        {720.0f, 766.08f, 100.8f, true},  // 7 across on a narrow phone: 23 px beyond each side
        {720.0f, 748.0f, 58.8f, true},    // 12 across
        {720.0f, 564.0f, 100.8f, false},  // 5 across: the whole board shows
        {1536.0f, 1379.0f, 181.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("drawn " + std::to_string(c.drawnWidth));
        BoardFrame frame;
        frame.drawnWidth = c.drawnWidth;
        frame.drawnHeight = c.drawnWidth;
        const PanelStyle style = BoardStyle(frame, c.cellSize, c.screenWidth);
        const float hidden = (c.drawnWidth - c.screenWidth) * 0.5f;
        if (c.cut) {
            // The body starts at the inset and rounds off within the hidden strip.
            EXPECT_LE(style.inset + style.radius, hidden + 0.01f);
        } else {
            EXPECT_NEAR(style.radius, 0.42f * c.cellSize, 0.01f);
        }
    }
}

// The part of a 12-across board the screen shows: a band whose top and bottom edges, each with
// its light rim, run straight from one screen edge to the other, with no corner inside the screen
// and nothing of the body's sides. A board that shows whole rounds its rim off at the corners.
TEST(PanelArtTest, ACutBoardShowsABandWithTheSameRimTopAndBottom) {
    auto luma = [](Rgba c) { return static_cast<int>(c.r) + c.g + c.b; };
    struct Case {
        int screenWidth;
        int drawnWidth;
        float cellSize;
        bool cut;
    };
    const Case cases[] = {
        {720, 748, 58.8f, true},    // 12 across on 720 pixels
        {480, 494, 39.2f, true},    // on 480
        {1080, 1111, 88.2f, true},  // on 1080
        {720, 564, 100.8f, false},  // 5 across: the whole board shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("screen " + std::to_string(c.screenWidth));
        BoardFrame frame;
        frame.drawnWidth = static_cast<float>(c.drawnWidth);
        frame.drawnHeight = frame.drawnWidth;
        const int w = c.drawnWidth;
        const int h = w;
        const PanelStyle style = BoardStyle(frame, c.cellSize, static_cast<float>(c.screenWidth));
        const std::vector<Rgba> p = PaintPanel(w, h, style);
        auto at = [&](int x, int y) {
            return p[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        };
        // The first and last rows of solid body down a column.
        auto bodyRows = [&](int x) {
            int top = -1;
            int bottom = -1;
            for (int y = 0; y < h; ++y) {
                if (at(x, y).a == 255) {
                    top = top < 0 ? y : top;
                    bottom = y;
                }
            }
            return std::pair<int, int>{top, bottom};
        };
        const int hidden = std::max(0, (w - c.screenWidth) / 2);
        const int middle = w / 2;
        const auto [top, bottom] = bodyRows(middle);
        ASSERT_GE(top, 0);
        // The rim is lighter than the body just inside it, at the top as at the bottom.
        const int inside = static_cast<int>(std::ceil(style.stroke)) + 3;
        EXPECT_GT(luma(at(middle, top + 1)), luma(at(middle, top + inside)) + 30);
        EXPECT_GT(luma(at(middle, bottom - 1)), luma(at(middle, bottom - inside)) + 30);
        // At the screen's edges the band is as high as in the middle, or its corners show.
        for (const int x : {hidden, w - 1 - hidden}) {
            const auto edge = bodyRows(x);
            if (c.cut) {
                EXPECT_EQ(edge.first, top) << "column " << x;
                EXPECT_EQ(edge.second, bottom) << "column " << x;
                // No side rim: the column at the screen's edge is body, not rim.
                EXPECT_LT(luma(at(x, h / 2)), luma(at(middle, top + 1)) - 30) << "column " << x;
            } else {
                EXPECT_LT(edge.first, 0) << "column " << x;  // only the shadow at the edge
            }
        }
    }
}

}  // namespace
}  // namespace slotwise
