#pragma once

// The drawing of a frame as a list of operations, and the compositor that puts it on the screen:
// pictures drawn at another size are prepared once at that size (their tint baked in where that
// gives the same pixels), and when the screen still holds the frame drawn before, only the
// places where the two lists differ are drawn again.

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "core/Types.h"

namespace slotwise::engine::detail {

struct TextureData;

// How a nine-slice picture is cut: the widths of its source's borders in texture pixels and
// the widths they are drawn at in screen pixels (left, right, top, bottom).
struct NineSlice {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int drawnLeft = 0;
    int drawnRight = 0;
    int drawnTop = 0;
    int drawnBottom = 0;
    friend bool operator==(const NineSlice&, const NineSlice&) = default;
};

// One piece of a nine-slice picture: where in the source and where on the screen.
struct SlicePiece {
    SDL_Rect source{};
    SDL_Rect drawn{};
};

// One drawing operation, with the integer pixels the software renderer turns it into.
struct DrawItem {
    enum class Kind : uint8_t { Fill, Picture, Text };
    Kind kind = Kind::Fill;
    SDL_FRect rect{};  // as handed to the renderer
    SDL_Rect dst{};    // the pixels it covers before clipping
    bool clipped = false;
    SDL_Rect clip{};  // the clip rectangle in force, when clipped
    Rgba color{};     // fill colour, or colour and alpha modulation of a picture or text
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Texture* texture = nullptr;  // pictures and text
    TextureData* picture = nullptr;  // pictures
    uint64_t source = 0;             // what the pixels are: picture id or text serial
    int sourceWidth = 0;
    int sourceHeight = 0;
    bool sliced = false;  // a picture drawn as nine pieces cut by slices
    NineSlice slices{};

    // The integer rectangle the renderer makes of a fill or a copy at rect.
    static SDL_Rect FillPixels(const SDL_FRect& rect);
    static SDL_Rect CopyPixels(const SDL_FRect& rect);
    bool Scaled() const;
    // The pieces of a nine-slice picture that cover pixels, on the screen at dst: corners, edges
    // and centre, each drawn from its own part of the source. Returns how many were written.
    size_t Pieces(SlicePiece (&pieces)[9]) const;
    // Draws the picture through the renderer: one copy, or one per piece of a nine-slice
    // picture. The texture's blend mode, modulation and scale mode are set by the caller.
    void CopyWithRenderer(SDL_Renderer* renderer) const;
    // Draws the same pixels as other on the same screen.
    bool SameAs(const DrawItem& other) const;
};

// Puts frames on one renderer. With a target surface (the offscreen screen of a headless run)
// it composes prepared pictures itself; without one everything is drawn through the renderer.
// Either way, while what it draws into still holds the frame drawn before (the surface, or the
// renderer's frame texture of a window or a page), only the places where the two frames differ
// are drawn again, each under its clip.
class Compositor {
  public:
    Compositor() = default;
    ~Compositor() { Clear(); }
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // Draws items on the screen (width x height) over the clear colour. Without a target,
    // rendererKeeps tells that the renderer draws into a picture that keeps its pixels from one
    // frame to the next. Returns the number of screen pixels drawn again.
    size_t Draw(SDL_Renderer* renderer, SDL_Surface* target, int width, int height, Rgba clear,
                std::vector<DrawItem> items, bool rendererKeeps = false);
    // The places the last Draw drew again, in screen pixels: the whole screen when it drew it
    // whole, none when nothing changed.
    const std::vector<SDL_Rect>& DrawnRegions() const { return drawnRegions_; }
    // The screen no longer shows the last frame drawn: the next one is drawn whole.
    void Forget() { kept_ = false; }
    // Drops every prepared picture and the memory of the last frame.
    void Clear();
    // Pictures prepared at a drawn size now held.
    size_t PreparedCount() const { return prepared_.size(); }
    // Regions drawn over the kept under-layer instead of from the clear screen.
    size_t UnderLayerUses() const { return underLayerUses_; }
    // Scaled pictures and text are sampled smoothly (bilinear), or by the nearest pixel when
    // smooth is false: the cheaper drawing, for measuring what smooth drawing costs.
    void SetSmooth(bool smooth);
    bool Smooth() const { return smooth_; }
    // Gives a picture its copy in the renderer, for the pictures only the renderer draws: with a
    // target, a picture drawn at its own size is composed from its pixels and needs none.
    void SetUploader(std::function<SDL_Texture*(TextureData&)> upload) {
        upload_ = std::move(upload);
    }
    bool HasUploader() const { return static_cast<bool>(upload_); }

  private:
    enum class Path : uint8_t { Renderer, Own, Edge };
    // A prepared picture as sampled, with its tint applied, or also premultiplied by alpha.
    enum class Form : uint8_t { Plain, Modulated, Premultiplied };
    struct Prepared {
        SDL_Surface* surface = nullptr;
        uint64_t lastUsed = 0;
    };
    // Picture id, width, height, baked colour, form, and the cut of a nine-slice picture.
    using PreparedKey = std::tuple<uint64_t, int, int, uint32_t, Form, std::array<int, 8>>;

    Path PathOf(const DrawItem& item) const;
    SDL_Rect Visible(const DrawItem& item) const;
    void DrawItemIn(SDL_Renderer* renderer, SDL_Surface* target, const DrawItem& item,
                    const SDL_Rect* region);
    static PreparedKey KeyOf(const DrawItem& item, Form form);
    SDL_Surface* PreparedFor(const DrawItem& item, Form form);
    // A blended fill over the pixels of under (the target itself, or a kept copy of it) inside
    // area, written to the target.
    static void Fill(SDL_Surface* target, const SDL_Rect& area, Rgba colour,
                     const SDL_Surface* under = nullptr);
    void DropUnused();
    bool KeepUnderLayer(const SDL_Surface* target);
    static void CopyPixels(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& area);
    static void BlitAsRenderer(const DrawItem& item, SDL_Surface* target, const SDL_Rect* clip);

    std::vector<DrawItem> last_;
    std::vector<SDL_Rect> drawnRegions_;
    bool kept_ = false;
    Rgba lastClear_{};
    int width_ = 0;
    int height_ = 0;
    bool haveTarget_ = false;
    // The renderer scales a clipped copy by where the clip cuts it (the software renderer).
    bool clipMovesSampling_ = true;
    uint64_t frame_ = 0;
    size_t preparedBytes_ = 0;
    std::map<PreparedKey, Prepared> prepared_;
    // The pictures drawn below full opacity in the frame before and in this one.
    std::set<PreparedKey> fadedBefore_;
    std::set<PreparedKey> fadedNow_;
    // The screen as the first baseLength_ operations drew it, inside baseRect_.
    SDL_Surface* base_ = nullptr;
    size_t baseLength_ = 0;
    SDL_Rect baseRect_{};
    size_t underLayerUses_ = 0;
    bool smooth_ = true;
    std::function<SDL_Texture*(TextureData&)> upload_;
};

}  // namespace slotwise::engine::detail
