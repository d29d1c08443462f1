#include "screen/BtnInside.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "progress/Common.h"
#include "screen/BoardArt.h"
#include "screen/PanelArt.h"

namespace slotwise {

namespace {
// The panel as it shows behind its translucent cards.
constexpr Rgba PANEL_BEHIND_CARDS{23, 39, 72, 255};
// How much of the card's colour the veil lays over a used sequence's text, at rest and
// highlighted: the text reads dimmer than a free one's and still clearly, at about 4 to 1 with
// the card at rest and 5 to 1 on a highlighted card.
constexpr uint8_t VEIL_ALPHA_NORMAL = 80;
constexpr uint8_t VEIL_ALPHA_HIGHLIGHT = 96;
// Corner radius of the veil, and how far it and the dash's line reach beyond the text at each
// side, in interface units.
constexpr float VEIL_RADIUS = 8.0f;
constexpr float VEIL_OVERHANG = 5.0f;
constexpr float DASH_OVERHANG = 4.0f;
// Digits of the panel's font are tabular, this much of the text size wide: every sequence of a
// length is drawn as wide as the others.
constexpr float DIGIT_WIDTH = 0.58f;

Rgba Veil(bool highlighted) {
    const Rgba card = CardShownColor(highlighted);
    return Rgba{card.r, card.g, card.b, highlighted ? VEIL_ALPHA_HIGHLIGHT : VEIL_ALPHA_NORMAL};
}
}  // namespace

Rgba CardShownColor(bool highlighted) {
    return ShownOver(highlighted ? Common::bgHighLightColor : Common::bgNormalColor,
                     PANEL_BEHIND_CARDS);
}

void BtnInside::SetTxt(const std::string& text) {
    if (txt != nullptr) {
        txt->SetText(text);
    }
}

std::string BtnInside::GetTxtStr() const {
    return txt != nullptr ? txt->Text() : std::string();
}

void BtnInside::SetTxtColor(Rgba color) {
    if (txt != nullptr) {
        txt->SetColor(color);
    }
}

Rgba BtnInside::TxtColor() const {
    return txt != nullptr ? txt->Color() : Rgba{};
}

void BtnInside::SetColorToNormal() {
    SetTxtColor(Common::txtNormalColor);
    if (imgDash != nullptr) {
        imgDash->SetColor(Common::dashNormalColor);
    }
    if (imgVeil != nullptr) {
        imgVeil->SetColor(Veil(false));
    }
}

void BtnInside::SetColorHighLight() {
    SetTxtColor(Common::txtHighLightColor);
    if (imgDash != nullptr) {
        imgDash->SetColor(Common::dashHighLightColor);
    }
    if (imgVeil != nullptr) {
        imgVeil->SetColor(Veil(true));
    }
}

void BtnInside::ShowObj(bool shown) {
    Owner().SetShown(shown);
}

void BtnInside::DashToggle(bool shown) {
    if (imgDash != nullptr) {
        imgDash->Owner().SetShown(shown);
    }
    if (imgVeil != nullptr) {
        imgVeil->Owner().SetShown(shown);
    }
}

bool BtnInside::DashShown() const {
    return imgDash != nullptr && imgDash->Owner().IsShown();
}

void BtnInside::DashScale(float width) {
    if (imgDash == nullptr) {
        return;
    }
    const float own = imgDash->Width();
    if (own > 0.0f) {
        imgDash->Owner().SetScale(engine::Vec2{width / own, 1.0f});
    }
}

void BtnInside::FitArt(float width) {
    engine::Engine& e = GetEngine();
    const float unit = e.UiScale();
    if (unit <= 0.0f || width <= 0.0f) {
        return;
    }
    const float textWidth =
        txt != nullptr ? static_cast<float>(txt->Text().size()) * DIGIT_WIDTH * txt->Size() : 0.0f;
    // The dash: a line with round ends across the text, in a picture as wide as the button
    // whose ends are clear; only its middle stretches.
    if (imgDash != nullptr && imgDash->Owner().Ui() != nullptr) {
        const float line = std::min(width, textWidth + 2.0f * DASH_OVERHANG);
        const int h =
            std::max(1, static_cast<int>(std::lround(imgDash->Owner().Ui()->Size().y * unit)));
        PanelStyle style;
        style.radius = static_cast<float>(h) * 0.5f;
        style.sideInset = (width - line) * 0.5f * unit;
        const int end = static_cast<int>(std::ceil(style.sideInset + style.radius)) + 1;
        UseSlicedArt(*imgDash,
                     SlicedArt{PanelTexture(e, "dash", 2 * end + 2, h, style),
                               engine::Insets{end, end, 0, 0}},
                     unit);
    }
    // The veil: over the text and a little beyond, well inside the card.
    if (imgVeil != nullptr) {
        if (engine::UiRect* rect = imgVeil->Owner().Ui()) {
            const float chip = std::min(width - 4.0f, textWidth + 2.0f * VEIL_OVERHANG);
            rect->SetSize(engine::Vec2{chip - width, rect->SizeDelta().y});
        }
        UseSlicedArt(*imgVeil, BarArt(e, "veil", unit, VEIL_RADIUS), unit);
    }
}

}  // namespace slotwise
