#pragma once

#include <string>

#include "core/Types.h"
#include "engine/Engine.h"

namespace slotwise {

// The building blocks every screen's layout shares: the art, the font, the colours of the
// interface, and widgets made the same way on the title screen, the pack list and the game
// screen's HUD and dialogs.

// The interface colours, in the game screen's palette: navy panels, white text, orange actions.
namespace ui_colors {
inline constexpr Rgba TEXT{255, 255, 255, 255};
inline constexpr Rgba TEXT_SOFT{196, 212, 238, 255};
inline constexpr Rgba DIM{4, 10, 26, 170};
inline constexpr Rgba DIALOG{255, 255, 255, 255};
inline constexpr Rgba DIALOG_TEXT{27, 42, 73, 255};
inline constexpr Rgba DIALOG_TITLE{224, 123, 0, 255};
inline constexpr Rgba PRIMARY{206, 90, 0, 255};     // the main action: play, next, OK
inline constexpr Rgba SECONDARY{58, 92, 150, 255};  // every other action
inline constexpr Rgba CARD{30, 52, 92, 235};        // a pack entry at rest
inline constexpr Rgba CARD_CHOSEN{255, 201, 77, 255};
inline constexpr Rgba CARD_DONE{34, 112, 84, 235};  // a completed pack
inline constexpr Rgba TRACK{255, 255, 255, 45};
inline constexpr Rgba FILL{255, 185, 56, 255};
inline constexpr Rgba ERROR_TEXT{255, 226, 150, 255};
// Around the play area of a window wider or taller than the game: a navy darker than the
// background's deepest tone, so the game reads as one lit panel.
inline constexpr Rgba WINDOW_MARGIN{16, 25, 45, 255};
}  // namespace ui_colors

// Width of the portrait reference layout in interface units. Narrower screens (taller than 9:16)
// shrink the interface so that what is laid out for this width still fits across.
inline constexpr float DESIGN_WIDTH = 750.0f;

// The factor by which interface laid out for DESIGN_WIDTH units is drawn on this screen: 1 on
// screens of 9:16 or wider, less on taller ones. Together with the engine's own scale (screen
// height / 1334 pixels per unit) the interface scales by min(width / 750, height / 1334).
float FitScale(engine::Engine& e);

// A full-screen element on the layer, scaled by FitScale: everything placed inside it sees a
// canvas at least DESIGN_WIDTH units wide and at least 1334 high, and still covers the screen.
engine::Object& AddFitRoot(engine::Engine& e, engine::Object& layer, const std::string& name);

// The screen font's text weight, for captions, messages and numbers; its heavier weight for
// titles, buttons and the board's digits.
std::string FontPath(engine::Engine& e);
std::string HeadingFontPath(engine::Engine& e);

// A picture from the assets; a plain rectangle of the fallback colour stands in when missing, so
// that nothing loses its size.
engine::TextureRef LoadArt(engine::Engine& e, const std::string& path, Rgba fallback, int w, int h);

// Draws image's picture from the assets (path, as given to LoadArt) as a nine-slice image when
// the art has corners to keep: dialogs, buttons, cards and bars. Their corners are drawn at the
// scale the art was made for; with a drawnHeight (interface units) the corners take the whole
// height instead, so that a pill keeps round ends at any size. Other art stays stretched whole.
void SliceArt(engine::Image& image, const std::string& path, float drawnHeight = 0.0f);

// An element of fixed size at an anchor point of its parent.
engine::Object& AddBox(engine::Engine& e, engine::Object& parent, const std::string& name,
                       engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 offset,
                       engine::Vec2 size);

// A label that fills its parent's box.
engine::Label& AddLabel(engine::Engine& e, engine::Object& parent, const std::string& name,
                        const std::string& text, float size, Rgba color, engine::TextAlign align);

// A label in a box of its own.
engine::Label& AddBoxLabel(engine::Engine& e, engine::Object& parent, const std::string& name,
                           const std::string& text, engine::Vec2 anchor, engine::Vec2 offset,
                           engine::Vec2 boxSize, float size, Rgba color,
                           engine::TextAlign align = engine::TextAlign::Centre);

// How a button looks.
enum class ButtonStyle { Primary, Secondary };

// A rounded button with a caption, centred at anchor + offset.
engine::Button& AddTextButton(engine::Engine& e, engine::Object& parent, const std::string& name,
                              const std::string& caption, engine::Vec2 anchor, engine::Vec2 offset,
                              engine::Vec2 size, ButtonStyle style = ButtonStyle::Secondary,
                              float captionSize = 34.0f);

// A round button that shows an icon (a picture from the assets), with an optional caption
// below it.
engine::Button& AddIconButton(engine::Engine& e, engine::Object& parent, const std::string& name,
                              const std::string& iconPath, engine::Vec2 anchor, engine::Vec2 offset,
                              float diameter, ButtonStyle style = ButtonStyle::Secondary,
                              const std::string& caption = {});

// The round icon buttons of a screen's top bar (back, settings): a lighter blue inside a pale
// rim, so that they stand out from the navy behind them, centred at anchor + offset.
inline constexpr float TOP_ICON_DIAMETER = 76.0f;
engine::Button& AddTopBarButton(engine::Engine& e, engine::Object& parent, const std::string& name,
                                const std::string& iconPath, engine::Vec2 anchor,
                                engine::Vec2 offset);

// Lets presses up to a finger's width (48/160 inch) across land on a button that draws smaller,
// reaching at most maxOutset (in the button's own units) beyond each side of it.
void GrowTouchTarget(engine::Engine& e, engine::Object& button, engine::Vec2 maxOutset);

// Lays an icon and a label side by side, `gap` units apart, centred as one group in the box
// that holds both (at least `margin` from its ends), the label's text to the left of its own
// box. The label's width is the width it was last drawn at; before its first drawing, an
// estimate from its text's length.
void CentreIconAndLabel(engine::Engine& e, engine::Object& icon, engine::Label& label, float gap,
                        float margin);

// How a dialog comes and goes: it takes presses from the frame it is shown.
inline constexpr float DIALOG_OPEN_SECONDS = 0.18f;
inline constexpr float DIALOG_CLOSE_SECONDS = 0.1f;
inline constexpr float DIALOG_START_SCALE = 0.9f;

// A hidden full-screen dialog layer: it dims what lies below (presses beside the panel still
// reach it, where the game screen's input gate rules them) and holds a
// panel of panelSize (in FitScale'd units) in the middle, drawn with the picture art (made at
// the panel's shape). Returns the layer; panel is set to the panel element.
engine::Object& AddDialogLayer(engine::Engine& e, const std::string& name, int order,
                               engine::Vec2 panelSize, const std::string& art,
                               engine::Object*& panel);

// The screens' shared background: the game screen's gradient, covering the screen in the world.
void AddBackground(engine::Engine& e);

// Sets the main camera so that one world unit spans 100 screen pixels.
void SetUpCamera(engine::Engine& e);

}  // namespace slotwise
