#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Types.h"
#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Resources.h"

namespace slotwise::engine {

namespace detail {
struct TextRaster;
}

// The orthographic main camera. Screen points are pixels with the origin at the bottom-left,
// y up. By default one world unit spans 100 pixels and the centre is the world origin.
class Camera {
  public:
    // Half the visible height in world units; screen height / 200 gives 100 pixels per unit.
    void SetHalfHeight(float halfHeight);
    float HalfHeight() const { return halfHeight_; }
    // The world point shown at the centre of the screen.
    void SetCentre(Vec2 centre);
    Vec2 Centre() const { return centre_; }
    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    // screen (x, y) -> (cx + (x - W/2) / ppu, cy + (y - H/2) / ppu).
    Vec2 ScreenToWorld(Vec2 screen) const;
    // The inverse of ScreenToWorld.
    Vec2 WorldToScreen(Vec2 world) const;

    // Engine use: the screen size in pixels.
    void SetScreenSize(int width, int height);

  private:
    int screenWidth_ = 540;
    int screenHeight_ = 960;
    float halfHeight_ = 4.8f;
    Vec2 centre_;
    Engine* engine_ = nullptr;  // told about changes, so the screen is redrawn
    friend class Engine;
    friend class Scenes;
};

// A textured quad in the world, centred on its object. Textures hold 100 texture pixels per world
// unit, so at 100 pixels per unit and scale s it covers s times its pixel size on screen.
class Sprite : public Component {
  public:
    Sprite() = default;
    explicit Sprite(TextureRef texture, int sortOrder = 0)
        : texture_(std::move(texture)), sortOrder_(sortOrder) {}

    // The image; nullptr draws nothing.
    void SetTexture(TextureRef texture);
    const TextureRef& Texture() const { return texture_; }
    // Width and height of the texture in pixels (0 without one).
    int PixelWidth() const;
    int PixelHeight() const;
    // Higher orders are drawn over lower ones; equal orders in creation order.
    void SetSortOrder(int order);
    int SortOrder() const { return sortOrder_; }
    // Multiplies the texture's colours.
    void SetTint(Rgba tint);
    Rgba Tint() const { return tint_; }
    // The world rectangle it covers (from the object's world position and scale).
    Rect WorldBounds() const;

  private:
    TextureRef texture_;
    int sortOrder_ = 0;
    Rgba tint_{255, 255, 255, 255};
};

// A box that the world press test and the pointer hit: centred on its object plus offset, size in
// world units before the object's world scale.
class BoxCollider : public Component {
  public:
    BoxCollider() = default;
    explicit BoxCollider(Vec2 size, Vec2 offset = {}) : size_(size), offset_(offset) {}

    void SetSize(Vec2 size) { size_ = size; }
    Vec2 Size() const { return size_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }
    Vec2 Offset() const { return offset_; }
    // The world rectangle covered now.
    Rect WorldBounds() const;
    // When the object has a sprite and no size was given, the box takes the sprite's size.
    void OnCreate() override;

  private:
    Vec2 size_;
    Vec2 offset_;
};

// Text drawn in the world, centred on its object (or aligned to it), with a sort order shared
// with sprites. The text is rasterised once per change of text, colour, size or font; growing and
// shrinking with its object (a pulse) stretches it instead.
class WorldLabel : public Component {
  public:
    WorldLabel();
    ~WorldLabel() override;

    void SetText(std::string text);
    const std::string& Text() const { return text_; }
    void SetColor(Rgba color);
    Rgba Color() const { return color_; }
    // Height of a line in world units before the object's world scale (0.5 = 50 pixels at 100
    // pixels per unit).
    void SetSize(float worldUnits);
    float Size() const { return size_; }
    void SetSortOrder(int order);
    int SortOrder() const { return sortOrder_; }
    // Where the object's position lies on the text's box (Centre: the middle).
    void SetAlign(TextAlign align);
    TextAlign Align() const { return align_; }
    // A TrueType font file; empty for the engine's default font.
    void SetFont(std::string fontPath);
    const std::string& Font() const { return font_; }
    // An extra scale the text is drawn at, for motion (a digit popping in): the text is made at
    // the size its object gives it and stretched by this; 0 draws nothing.
    void SetDrawScale(float scale);
    float DrawScale() const { return drawScale_; }

    // Engine use: the cached raster.
    detail::TextRaster& Raster() const { return *raster_; }

  private:
    std::string text_;
    Rgba color_{255, 255, 255, 255};
    float size_ = 0.5f;
    float drawScale_ = 1.0f;
    int sortOrder_ = 0;
    TextAlign align_ = TextAlign::Centre;
    std::string font_;
    std::unique_ptr<detail::TextRaster> raster_;
};

// A recipe for an object tree: the builder fills a fresh root object (components, children and
// their fields). The template also names the image of its root sprite, so that sizes and looks
// can be read without making an instance; when it has one, the root gets a Sprite of that image
// (sort order 0) before the builder runs.
class Template {
  public:
    using Builder = std::function<void(Object& root)>;
    Template() = default;
    Template(std::string name, TextureRef spriteTexture, Builder builder)
        : name_(std::move(name)),
          spriteTexture_(std::move(spriteTexture)),
          builder_(std::move(builder)) {}

    // Name given to each instance.
    const std::string& Name() const { return name_; }
    // The root sprite's image (nullptr when the root has no sprite).
    const TextureRef& SpriteTexture() const { return spriteTexture_; }
    // Pixel width and height of that image (0 without one).
    int SpritePixelWidth() const { return spriteTexture_ ? spriteTexture_->Width() : 0; }
    int SpritePixelHeight() const { return spriteTexture_ ? spriteTexture_->Height() : 0; }
    // Engine use: fills a fresh root.
    void Build(Object& root) const {
        if (builder_) {
            builder_(root);
        }
    }

  private:
    std::string name_;
    TextureRef spriteTexture_;
    Builder builder_;
};

}  // namespace slotwise::engine
