/*
 * Converts between screen pixels and world units and measures what sprites and colliders cover.
 * Bounds are computed at each call from the owner's world position and scale, so they follow a
 * moving object without any update. Changes to the look are reported to the engine: components
 * reach it through GetEngine, the camera through a pointer that may still be null.
 */
#include "engine/World.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/ResourceData.h"

namespace slotwise::engine {

void Camera::SetHalfHeight(float halfHeight) {
    // Written as a negated comparison so that NaN is turned away too; the previous half height
    // then stays in force.
    if (!(halfHeight > 0.0f) || !std::isfinite(halfHeight)) {
        return;  // a camera that shows nothing or everything is no camera
    }
    halfHeight_ = halfHeight;
    if (engine_ != nullptr) {
        engine_->MarkChanged();
    }
}

void Camera::SetCentre(Vec2 centre) {
    centre_ = centre;
    if (engine_ != nullptr) {
        engine_->MarkChanged();
    }
}

float Camera::PixelsPerUnit() const {
    return static_cast<float>(screenHeight_) / (2.0f * halfHeight_);
}

// On the default 540 x 960 screen, pixel (370, 480) lies 100 pixels right of the middle, which is
// world (1, 0) for a camera at the origin.
Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const float ppu = PixelsPerUnit();
    return {centre_.x + (screen.x - static_cast<float>(screenWidth_) * 0.5f) / ppu,
            centre_.y + (screen.y - static_cast<float>(screenHeight_) * 0.5f) / ppu};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    return {(world.x - centre_.x) * ppu + static_cast<float>(screenWidth_) * 0.5f,
            (world.y - centre_.y) * ppu + static_cast<float>(screenHeight_) * 0.5f};
}

void Camera::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
    // Replaces any half height set before, going back to 100 pixels per unit (960 / 200 = 4.8), so
    // another zoom has to be set after this call.
    halfHeight_ = static_cast<float>(height) / 200.0f;
}

void Sprite::SetTexture(TextureRef texture) {
    texture_ = std::move(texture);
    GetEngine().MarkChanged();
}

int Sprite::PixelWidth() const {
    return texture_ ? texture_->Width() : 0;
}

int Sprite::PixelHeight() const {
    return texture_ ? texture_->Height() : 0;
}

void Sprite::SetSortOrder(int order) {
    sortOrder_ = order;
    GetEngine().MarkChanged();
}

void Sprite::SetTint(Rgba tint) {
    tint_ = tint;
    GetEngine().MarkChanged();
}

Rect Sprite::WorldBounds() const {
    const Vec2 centre = Owner().WorldPosition();
    const Vec2 scale = Owner().WorldScale();
    // A negative scale still gives a positive size: 200 pixels at scale -1.5 cover 3 units.
    const float w = std::fabs(static_cast<float>(PixelWidth()) / 100.0f * scale.x);
    const float h = std::fabs(static_cast<float>(PixelHeight()) / 100.0f * scale.y);
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

Rect BoxCollider::WorldBounds() const {
    const Vec2 scale = Owner().WorldScale();
    const Vec2 position = Owner().WorldPosition();
    // The offset keeps the sign of the scale while the size does not: offset 0.5 and size 1 at
    // scale -2 give a box 2 wide, centred 1 to the left.
    const Vec2 centre{position.x + offset_.x * scale.x, position.y + offset_.y * scale.y};
    const float w = std::fabs(size_.x * scale.x);
    const float h = std::fabs(size_.y * scale.y);
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

void BoxCollider::OnCreate() {
    // One non-zero side counts as a given size. The sprite is read once, here, so a later texture
    // leaves the box as it is. A 50 x 80 picture gives 0.5 x 0.8 units, unscaled because
    // WorldBounds applies the scale.
    if (size_.x == 0.0f && size_.y == 0.0f) {
        if (const Sprite* sprite = Owner().Get<Sprite>()) {
            size_ = {static_cast<float>(sprite->PixelWidth()) / 100.0f,
                     static_cast<float>(sprite->PixelHeight()) / 100.0f};
        }
    }
}

WorldLabel::WorldLabel() : raster_(std::make_unique<detail::TextRaster>()) {}

WorldLabel::~WorldLabel() = default;

void WorldLabel::SetText(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    GetEngine().MarkChanged();
}

void WorldLabel::SetColor(Rgba color) {
    if (color == color_) {
        return;
    }
    color_ = color;
    GetEngine().MarkChanged();
}

void WorldLabel::SetSize(float worldUnits) {
    size_ = worldUnits;
    GetEngine().MarkChanged();
}

void WorldLabel::SetDrawScale(float scale) {
    if (scale == drawScale_) {
        return;
    }
    // Kept apart from size_, so motion leaves the line height untouched.
    drawScale_ = scale;
    GetEngine().MarkChanged();
}

void WorldLabel::SetSortOrder(int order) {
    sortOrder_ = order;
    GetEngine().MarkChanged();
}

void WorldLabel::SetAlign(TextAlign align) {
    align_ = align;
    GetEngine().MarkChanged();
}

void WorldLabel::SetFont(std::string fontPath) {
    font_ = std::move(fontPath);
    GetEngine().MarkChanged();
}

}  // namespace slotwise::engine
