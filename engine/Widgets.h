#pragma once

// The basic interface elements: layers, images, labels and buttons.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Types.h"
#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/UiRect.h"

namespace slotwise::engine {

// The root of a screen-space interface: covers the whole screen and is drawn over the world.
// Layers are drawn in ascending sort order; inside a layer children are drawn after (over) their
// parent, in child order. Shown and hidden through its object.
class Layer : public Component {
  public:
    explicit Layer(int sortOrder = 0) : sortOrder_(sortOrder) {}
    void SetSortOrder(int order);
    int SortOrder() const { return sortOrder_; }
    // A layer that only decorates what lies below (a fade over the whole screen): the state
    // dump's list of shown layers leaves it out.
    void SetDecoration(bool decoration) { decoration_ = decoration; }
    bool Decoration() const { return decoration_; }
    // The layer's width and height in interface units.
    Vec2 CanvasSize() const;

  private:
    int sortOrder_ = 0;
    bool decoration_ = false;
};

// A filled rectangle, optionally textured, in a colour. The texture is stretched over the
// element's box, or drawn as a nine-slice picture when it has insets.
class Image : public Component {
  public:
    Image() = default;
    explicit Image(Rgba color, TextureRef texture = nullptr)
        : color_(color), texture_(std::move(texture)) {}
    void SetColor(Rgba color);
    Rgba Color() const { return color_; }
    void SetTexture(TextureRef texture);
    const TextureRef& Texture() const { return texture_; }
    // Draws the texture as a nine-slice picture cut by insets (texture pixels; none: stretched
    // whole). The art is taken as made at texturePixelsPerUnit texture pixels per interface
    // unit: its corners are drawn at the size that gives them on this screen, times the scale of
    // the element (the smaller of its two), and shrink alike when the box is smaller than two
    // corners.
    void SetSlices(Insets insets, float texturePixelsPerUnit = 1.0f);
    const Insets& Slices() const { return slices_; }
    float TexturePixelsPerUnit() const { return texturePixelsPerUnit_; }
    // The image's own width in interface units (its rectangle's width before scale).
    float Width();
    void OnCreate() override;

  private:
    Rgba color_{255, 255, 255, 255};
    TextureRef texture_;
    Insets slices_;
    float texturePixelsPerUnit_ = 1.0f;
};

// Text in an interface element's box, wrapped to the box's width, in a colour, size and
// alignment. The text is rasterised once per change of text, colour, size or font, never per
// frame.
class Label : public Component {
  public:
    Label();
    explicit Label(std::string text, float size = 40.0f, Rgba color = {0, 0, 0, 255},
                   TextAlign align = TextAlign::Centre);
    ~Label() override;

    void SetText(std::string text);
    const std::string& Text() const { return text_; }
    void SetColor(Rgba color);
    Rgba Color() const { return color_; }
    // Line height in interface units.
    void SetSize(float units);
    float Size() const { return size_; }
    void SetAlign(TextAlign align);
    TextAlign Align() const { return align_; }
    // A TrueType font file; empty for the engine's default font.
    void SetFont(std::string fontPath);
    const std::string& Font() const { return font_; }
    // Bold default font.
    void SetBold(bool bold);
    bool Bold() const { return bold_; }

    // The text's size in pixels as it was last drawn, before the scale of enclosing elements:
    // made at Size() times the screen's interface scale and wrapped at the width of its box (a
    // text that is wrapped is as wide as the box). Zero before it is first drawn or when empty.
    Vec2 DrawnTextPixels() const;

    // Engine use: the cached raster.
    detail::TextRaster& Raster() const { return *raster_; }

  private:
    std::string text_;
    float size_ = 40.0f;
    Rgba color_{0, 0, 0, 255};
    TextAlign align_ = TextAlign::Centre;
    std::string font_;
    bool bold_ = false;
    std::unique_ptr<detail::TextRaster> raster_;
};

// A pressable element. A click is a press that begins and ends on the button without turning
// into a scroll drag; listeners then run in the order they were added. While held, an Image on
// the same object is drawn a little darker.
class Button : public Component {
  public:
    using Listener = std::function<void()>;
    // Adds a listener run on every click.
    void AddClickListener(Listener listener);
    // Removes every listener.
    void ClearClickListeners();
    // A button that is not interactable takes presses (it still blocks) but never clicks.
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool Interactable() const { return interactable_; }
    // Runs the listeners as a click would (engine use: the input path).
    void Click();
    // The way back from where it is shown (a dialog's close, a screen's back): Escape and a
    // platform's back gesture tap it (Keyboard::GoBack).
    void SetBackAction(bool back) { backAction_ = back; }
    bool IsBackAction() const { return backAction_; }
    // True while a press that began on it is held.
    bool Held() const { return held_; }
    void OnCreate() override;

  private:
    friend class PressRouter;
    std::vector<Listener> listeners_;
    bool interactable_ = true;
    bool held_ = false;
    bool backAction_ = false;
};

}  // namespace slotwise::engine
