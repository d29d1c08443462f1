/*
 * Stores what interface elements look like and asks the engine for a redraw when that changes. The
 * setters here compare first, then store, then call MarkChanged, so repeating a value on each
 * frame causes no redraw. A layer's size and an image's width are worked out at the call instead
 * of being kept. Clicks take a separate path that runs a button's listeners and marks nothing
 * itself.
 */
#include "engine/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ResourceData.h"
#include "engine/UiFrame.h"

namespace slotwise::engine {

void Layer::SetSortOrder(int order) {
    if (order == sortOrder_) {
        return;
    }
    sortOrder_ = order;
    GetEngine().MarkChanged();
}

Vec2 Layer::CanvasSize() const {
    const detail::UiFrame f = detail::CanvasFrame(GetEngine());
    return {f.box.width, f.box.height};
}

void Image::SetColor(Rgba color) {
    if (color == color_) {
        return;
    }
    color_ = color;
    GetEngine().MarkChanged();
}

void Image::SetTexture(TextureRef texture) {
    if (texture == texture_) {
        return;
    }
    texture_ = std::move(texture);
    GetEngine().MarkChanged();
}

void Image::SetSlices(Insets insets, float texturePixelsPerUnit) {
    insets.left = std::max(0, insets.left);
    insets.right = std::max(0, insets.right);
    insets.top = std::max(0, insets.top);
    insets.bottom = std::max(0, insets.bottom);
    // Both inputs are corrected before the comparison, so what corrects to the current state is no
    // change: on a fresh image, a left inset of -3 with 0 pixels per unit becomes 0 and 1, the
    // defaults.
    const float perUnit = texturePixelsPerUnit > 0.0f ? texturePixelsPerUnit : 1.0f;
    if (insets == slices_ && perUnit == texturePixelsPerUnit_) {
        return;
    }
    slices_ = insets;
    texturePixelsPerUnit_ = perUnit;
    GetEngine().MarkChanged();
}

float Image::Width() {
    // Needs a UiRect on the same object; without one the width is 0.
    UiRect* rect = Owner().Ui();
    return rect != nullptr ? rect->Size().x : 0.0f;
}

void Image::OnCreate() {}

Label::Label() : raster_(std::make_unique<detail::TextRaster>()) {}

Label::Label(std::string text, float size, Rgba color, TextAlign align)
    : text_(std::move(text)),
      size_(size),
      color_(color),
      align_(align),
      raster_(std::make_unique<detail::TextRaster>()) {}

// Defined here, where TextRaster is a complete type, because the unique_ptr has to delete it.
Label::~Label() = default;

Vec2 Label::DrawnTextPixels() const {
    return Vec2{static_cast<float>(raster_->width), static_cast<float>(raster_->height)};
}

void Label::SetText(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    GetEngine().MarkChanged();
}

void Label::SetColor(Rgba color) {
    if (color == color_) {
        return;
    }
    color_ = color;
    GetEngine().MarkChanged();
}

void Label::SetSize(float units) {
    if (units == size_) {
        return;
    }
    size_ = units;
    GetEngine().MarkChanged();
}

void Label::SetAlign(TextAlign align) {
    if (align == align_) {
        return;
    }
    align_ = align;
    GetEngine().MarkChanged();
}

void Label::SetFont(std::string fontPath) {
    if (fontPath == font_) {
        return;
    }
    font_ = std::move(fontPath);
    GetEngine().MarkChanged();
}

void Label::SetBold(bool bold) {
    if (bold == bold_) {
        return;
    }
    bold_ = bold;
    GetEngine().MarkChanged();
}

void Button::AddClickListener(Listener listener) {
    listeners_.push_back(std::move(listener));
}

void Button::ClearClickListeners() {
    listeners_.clear();
}

void Button::Click() {
    // A listener may add or clear listeners, or destroy the button: run from a copy.
    const std::vector<Listener> listeners = listeners_;
    // The copy fixes the list for this click: a listener added now first runs on the next click,
    // and one cleared now still runs.
    for (const Listener& listener : listeners) {
        // Calling an empty std::function would throw, so empty entries are passed over.
        if (listener) {
            listener();
        }
    }
}

void Button::OnCreate() {}
}  // namespace slotwise::engine
