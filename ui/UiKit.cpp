/*
 * Supplies the pieces the screens' layouts are put together from: fitted roots, boxes, labels,
 * buttons, dialog layers, the background and the camera. Larger pieces are made from smaller ones,
 * and their pictures come through LoadArt, which puts a plain texture in place of one that cannot
 * be read. Sizes are in interface units, that is screen pixels divided by the UI scale, and a fit
 * root shrinks its content where the screen is narrower than the design.
 */
#include "ui/UiKit.h"
#include "ui/ButtonSquash.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

namespace slotwise {

using engine::Button;
using engine::Image;
using engine::Label;
using engine::Object;
using engine::TextAlign;
using engine::Vec2;

namespace {

// The screen's size in interface units: 1080 pixels at a scale of 1.5 are 720 units. A scale that
// is not positive cannot be divided by, so the design size stands in for it.
Vec2 CanvasUnits(engine::Engine& e) {
    const float s = e.UiScale();
    if (s <= 0.0f) {
        return Vec2{DESIGN_WIDTH, engine::UI_REFERENCE_HEIGHT};
    }
    return Vec2{static_cast<float>(e.ScreenWidth()) / s, static_cast<float>(e.ScreenHeight()) / s};
}

// The pictures are made at 1.5 texture pixels per interface unit (a dialog 600 units wide is
// 900 pixels).
constexpr float ART_PIXELS_PER_UNIT = 1.5f;

// The corners of the art (texture pixels), from its sources: the body's offset and corner
// radius and a pixel of smoothing, and at the bottom also the drop shadow's reach. The pills'
// corners take their whole height less the centre row.
struct ArtSlices {
    const char* path;
    engine::Insets insets;
};
constexpr ArtSlices SLICED_ART[] = {
    {"images/dialog_message.png", {50, 50, 50, 58}},
    {"images/dialog_choice.png", {50, 50, 50, 58}},
    {"images/dialog_settings.png", {50, 50, 50, 58}},
    {"images/dialog_success.png", {50, 50, 50, 58}},
    {"images/card.png", {38, 38, 38, 40}},
    {"images/button.png", {72, 72, 68, 75}},
    {"images/button_big.png", {73, 73, 71, 78}},
    {"images/button_wide.png", {66, 66, 64, 70}},
    {"images/bar.png", {13, 13, 12, 11}},
};

Rgba StyleColor(ButtonStyle style) {
    return style == ButtonStyle::Primary ? ui_colors::PRIMARY : ui_colors::SECONDARY;
}

}  // namespace

// Only ever shrinks: a canvas 0.9 times the design width gives 0.9, a wider one stays at 1. The
// result is above zero, which AddFitRoot needs for its division.
float FitScale(engine::Engine& e) {
    const float width = CanvasUnits(e).x;
    return width > 0.0f ? std::min(1.0f, width / DESIGN_WIDTH) : 1.0f;
}

Object& AddFitRoot(engine::Engine& e, Object& layer, const std::string& name) {
    const float k = FitScale(e);
    const Vec2 canvas = CanvasUnits(e);
    Object& root = e.CreateUiObject(name, layer);
    // The size is divided by k and the scale multiplies it back, so the root still covers the
    // whole canvas. With k at 0.9, a canvas 900 units high gives a root of 1000, drawn as 900.
    // Inside, the width is never less than DESIGN_WIDTH, so layouts can use design sizes as they
    // are.
    root.Ui()->Place(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{0.0f, 0.0f},
                     Vec2{canvas.x / k, canvas.y / k});
    root.SetScale(k);
    return root;
}

std::string FontPath(engine::Engine& e) {
    return e.DefaultFont(false);
}

std::string HeadingFontPath(engine::Engine& e) {
    return e.DefaultFont(true);
}

engine::TextureRef LoadArt(engine::Engine& e, const std::string& path, Rgba fallback, int w,
                           int h) {
    // A screen uses the same pictures many times over: each is read once while something of the
    // engine that read it still holds it.
    static const engine::Engine* cacheOwner = nullptr;
    // Weak references, so the cache keeps no texture alive. It is emptied when another engine
    // asks, so one engine is never given a texture read by another.
    static std::map<std::string, std::weak_ptr<const engine::Texture>> cache;
    if (cacheOwner != &e) {
        cache.clear();
        cacheOwner = &e;
    }
    // A path not seen before gets an empty entry here, and lock() gives null for that as well as
    // for a texture already released; both lead to a fresh load.
    if (engine::TextureRef cached = cache[path].lock()) {
        return cached;
    }
    engine::TextureRef texture = e.LoadTexture(path);
    // The plain texture is cached under the path too. While it is held, a later caller of the same
    // path gets it with the first caller's size and colour, whatever fallback it passes itself.
    if (!texture) {
        texture = e.MakeSolidTexture(path, w, h, fallback);
    }
    cache[path] = texture;
    return texture;
}

// The path must equal an entry of SLICED_ART exactly; for other art nothing is set and the image
// stays as it was.
void SliceArt(engine::Image& image, const std::string& path, float drawnHeight) {
    for (const ArtSlices& art : SLICED_ART) {
        if (path != art.path) {
            continue;
        }
        const engine::TextureRef& texture = image.Texture();
        // With a drawn height, the scale makes the art's full height fit it, so the corners shrink
        // along with the button: a texture 168 pixels high drawn 84 units high has 2 pixels per
        // unit, and an inset of 72 pixels takes 36 units. Without a height or a texture the common
        // art scale is used.
        const float perUnit = drawnHeight > 0.0f && texture
                                  ? static_cast<float>(texture->Height()) / drawnHeight
                                  : ART_PIXELS_PER_UNIT;
        image.SetSlices(art.insets, perUnit);
        return;
    }
}

Object& AddBox(engine::Engine& e, Object& parent, const std::string& name, Vec2 anchor, Vec2 pivot,
               Vec2 offset, Vec2 size) {
    Object& box = e.CreateUiObject(name, parent);
    box.Ui()->Place(anchor, pivot, offset, size);
    return box;
}

Label& AddLabel(engine::Engine& e, Object& parent, const std::string& name, const std::string& text,
                float size, Rgba color, TextAlign align) {
    Object& object = e.CreateUiObject(name, parent);
    // Anchored to opposite corners with no extra size, the label fills its parent and follows its
    // size; AddBoxLabel is for text with a box of its own.
    object.Ui()->SetAnchors(Vec2{0.0f, 0.0f}, Vec2{1.0f, 1.0f});
    object.Ui()->SetSize(Vec2{0.0f, 0.0f});
    Label& label = object.Add<Label>(text, size, color, align);
    label.SetFont(FontPath(e));
    return label;
}

Label& AddBoxLabel(engine::Engine& e, Object& parent, const std::string& name,
                   const std::string& text, Vec2 anchor, Vec2 offset, Vec2 boxSize, float size,
                   Rgba color, TextAlign align) {
    // The pivot is fixed at the middle, so offset says where the box's centre lies from the anchor
    // point.
    Object& object = AddBox(e, parent, name, anchor, Vec2{0.5f, 0.5f}, offset, boxSize);
    Label& label = object.Add<Label>(text, size, color, align);
    label.SetFont(FontPath(e));
    return label;
}

Button& AddTextButton(engine::Engine& e, Object& parent, const std::string& name,
                      const std::string& caption, Vec2 anchor, Vec2 offset, Vec2 size,
                      ButtonStyle style, float captionSize) {
    Object& object = AddBox(e, parent, name, anchor, Vec2{0.5f, 0.5f}, offset, size);
    // The art whose shape is nearest the button's, so that its rounded ends stay round.
    const float aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
    // For example, 440 by 116 units is an aspect of about 3.8 and takes button_big.png. A height
    // of zero counts as aspect 1 and takes button.png.
    const char* art = aspect < 3.3f   ? "images/button.png"
                      : aspect < 4.7f ? "images/button_big.png"
                                      : "images/button_wide.png";
    Image& face =
        object.Add<Image>(StyleColor(style), LoadArt(e, art, Rgba{255, 255, 255, 255}, 240, 84));
    SliceArt(face, art, size.y);
    Button& button = object.Add<Button>();
    object.Add<ButtonSquash>();
    // AddLabel sets the normal font first; the heading font then replaces it.
    AddLabel(e, object, name + "Text", caption, captionSize, ui_colors::TEXT, TextAlign::Centre)
        .SetFont(HeadingFontPath(e));
    // Every layout leaves at least 16 units between two buttons.
    GrowTouchTarget(e, object, Vec2{0.0f, 8.0f});
    return button;
}

Button& AddTopBarButton(engine::Engine& e, Object& parent, const std::string& name,
                        const std::string& iconPath, Vec2 anchor, Vec2 offset) {
    constexpr float RIM = 3.0f;
    constexpr Rgba FILL_COLOR{76, 114, 178, 255};
    constexpr Rgba RIM_COLOR{196, 212, 238, 170};
    // The rim is a separate box made before the button, 3 units larger on each side. It is a
    // sibling and not a child, so the button's squash component sits on another object.
    Object& rim = AddBox(e, parent, name + "Rim", anchor, Vec2{0.5f, 0.5f}, offset,
                         Vec2{TOP_ICON_DIAMETER + 2.0f * RIM, TOP_ICON_DIAMETER + 2.0f * RIM});
    rim.Add<Image>(RIM_COLOR,
                   LoadArt(e, "images/round_button.png", Rgba{255, 255, 255, 255}, 160, 160));
    rim.Ui()->SetBlocksPointer(false);
    Button& button = AddIconButton(e, parent, name, iconPath, anchor, offset, TOP_ICON_DIAMETER);
    // AddIconButton has coloured the face by its style; the top bar's own fill replaces that.
    if (Image* face = button.Owner().Get<Image>()) {
        face->SetColor(FILL_COLOR);
    }
    return button;
}

Button& AddIconButton(engine::Engine& e, Object& parent, const std::string& name,
                      const std::string& iconPath, Vec2 anchor, Vec2 offset, float diameter,
                      ButtonStyle style, const std::string& caption) {
    Object& object =
        AddBox(e, parent, name, anchor, Vec2{0.5f, 0.5f}, offset, Vec2{diameter, diameter});
    object.Add<Image>(StyleColor(style),
                      LoadArt(e, "images/round_button.png", Rgba{255, 255, 255, 255}, 160, 160));
    Button& button = object.Add<Button>();
    object.Add<ButtonSquash>();
    Object& icon = AddBox(e, object, name + "Icon", Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f},
                          Vec2{0.0f, 2.0f}, Vec2{diameter * 0.62f, diameter * 0.62f});
    icon.Add<Image>(ui_colors::TEXT, LoadArt(e, iconPath, Rgba{255, 255, 255, 0}, 96, 96));
    // The icon lies over the button's middle and would otherwise take the taps meant for the
    // button.
    icon.Ui()->SetBlocksPointer(false);
    if (!caption.empty()) {
        // Centred 18 units below the button's lower edge and 30 high, so the caption's box runs
        // from 3 to 33 units below it.
        AddBoxLabel(e, object, name + "Caption", caption, Vec2{0.5f, 0.0f}, Vec2{0.0f, -18.0f},
                    Vec2{diameter * 1.6f, 30.0f}, 22.0f, ui_colors::TEXT_SOFT);
    }
    return button;
}

// Widens the area that takes touches, not the drawn button, up to 48 density-independent pixels.
// maxOutset limits the growth on each side; with a gap of 16 units between buttons, 8 is the most
// that keeps two neighbours from overlapping.
void GrowTouchTarget(engine::Engine& e, Object& button, Vec2 maxOutset) {
    engine::UiRect* rect = button.Ui();
    if (rect == nullptr || e.ScreenDpi() <= 0.0f) {
        return;
    }
    const Vec2 size = rect->SizeDelta();
    const engine::Rect screen = rect->ScreenRect();
    // Both divisions below rely on these values being above zero; a button not laid out yet keeps
    // its touch area.
    if (size.x <= 0.0f || size.y <= 0.0f || screen.width <= 0.0f) {
        return;
    }
    // Pixels per unit as the button really appears on screen, so scaling by its parents is counted
    // in.
    const float perUnit = screen.width / size.x;
    // At 320 dpi the target is 96 pixels, or 120 units at 0.8 pixels per unit. A button 112 units
    // high then grows by 4 on each side, one 100 high would need 10 and is held to the limit, and
    // one above 120 gets 0.
    const float finger = 48.0f * e.ScreenDpi() / 160.0f / perUnit;
    rect->SetTouchOutset(Vec2{std::clamp((finger - size.x) * 0.5f, 0.0f, maxOutset.x),
                              std::clamp((finger - size.y) * 0.5f, 0.0f, maxOutset.y)});
}

void CentreIconAndLabel(engine::Engine& e, Object& icon, Label& label, float gap, float margin) {
    engine::UiRect* box = icon.Parent() != nullptr ? icon.Parent()->Ui() : nullptr;
    engine::UiRect* iconRect = icon.Ui();
    engine::UiRect* text = label.Owner().Ui();
    const float scale = e.UiScale();
    if (box == nullptr || iconRect == nullptr || text == nullptr || scale <= 0.0f) {
        return;
    }
    float width = label.DrawnTextPixels().x / scale;
    // No drawn width yet: guess 0.6 of the font size for each char, so four digits at size 40
    // count as 96 units.
    if (width <= 0.0f) {
        width = label.Size() * 0.6f * static_cast<float>(label.Text().size());
    }
    const float boxWidth = box->SizeDelta().x;
    const Vec2 iconSize = iconRect->SizeDelta();
    // Icon, gap and text are centred as one group: in a box of 300, an icon of 40, a gap of 16 and
    // a text of 100 leave 144, so the icon starts at 72 and the text at 128. Content too wide for
    // the box starts at the margin instead.
    const float left = std::max(margin, (boxWidth - iconSize.x - gap - width) * 0.5f);
    const float textLeft = left + iconSize.x + gap;
    // The text's box reaches to half a margin before the right edge and keeps a width of at least
    // 1, even when the icon and gap leave no room.
    const Vec2 textSize{std::max(1.0f, boxWidth - textLeft - margin * 0.5f), text->SizeDelta().y};
    const Vec2 side{0.0f, 0.5f};
    // The settings panel calls this at every update, so the rectangles are placed again only when
    // a value differs. Exact comparison works because the same input gives the same floats.
    const bool placed = iconRect->AnchorLow().x == 0.0f && iconRect->AnchorLow().y == 0.5f &&
                        iconRect->Offset().x == left && text->AnchorLow().x == 0.0f &&
                        text->Offset().x == textLeft && text->SizeDelta().x == textSize.x;
    if (!placed) {
        iconRect->Place(side, side, Vec2{left, 0.0f}, iconSize);
        text->Place(side, side, Vec2{textLeft, 0.0f}, textSize);
    }
    // The text's box can be wider than the text; any other alignment would move the words away
    // from the icon.
    label.SetAlign(engine::TextAlign::Left);
}

Object& AddDialogLayer(engine::Engine& e, const std::string& name, int order, Vec2 panelSize,
                       const std::string& art, Object*& panel) {
    Object& layer = e.CreateLayer(name, order);
    // The dim hangs on the layer itself and not on the fit root, so it covers the full canvas;
    // made before the root, it lies beneath the panel.
    Object& dim = e.CreateUiObject(name + "Dim", layer);
    dim.Ui()->SetAnchors(Vec2{0.0f, 0.0f}, Vec2{1.0f, 1.0f});
    dim.Ui()->SetSize(Vec2{0.0f, 0.0f});
    dim.Add<Image>(ui_colors::DIM);
    // The dim only shows that the screen waits for the dialog; what lies below is closed by the
    // game screen's input gate, and restart stays within reach.
    dim.Ui()->SetBlocksPointer(false);
    Object& root = AddFitRoot(e, layer, name + "Fit");
    Object& box = AddBox(e, root, name + "Panel", Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f},
                         Vec2{0.0f, 0.0f}, panelSize);
    Image& image = box.Add<Image>(ui_colors::DIALOG, LoadArt(e, art, ui_colors::DIALOG, 600, 400));
    SliceArt(image, art);
    // Hands the panel to the caller, which puts the dialog's content there, while the layer
    // returned is what gets shown and hidden.
    panel = &box;
    // It opens with a short grow and fade, and closes with a quicker fade; the dim fades with it.
    layer.Add<engine::ShowTransition>(DIALOG_OPEN_SECONDS, DIALOG_CLOSE_SECONDS, DIALOG_START_SCALE,
                                      box.Ref());
    layer.SetShown(false);
    return layer;
}

void AddBackground(engine::Engine& e) {
    engine::TextureRef texture = LoadArt(e, "images/game_bg.png", Rgba{43, 63, 107, 255}, 375, 667);
    e.SetClearColor(ui_colors::WINDOW_MARGIN);
    Object& background = e.CreateObject("background");
    background.Add<engine::Sprite>(texture, -100);
    // The camera shows 100 pixels per world unit, centred on the world origin.
    background.SetScale(
        std::max(static_cast<float>(e.ScreenWidth()) / static_cast<float>(texture->Width()),
                 static_cast<float>(e.ScreenHeight()) / static_cast<float>(texture->Height())));
}

// Sets the 100 pixels per world unit that AddBackground's scale counts on: a screen 1920 pixels
// high is 19.2 units, so the half height is 9.6. Changing one without the other would leave the
// background too small or too large.
void SetUpCamera(engine::Engine& e) {
    e.MainCamera().SetHalfHeight(static_cast<float>(e.ScreenHeight()) / 100.0f * 0.5f);
}

}  // namespace slotwise
