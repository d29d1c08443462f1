#include "screen/BtnInside.h"

#include <cmath>

#include "engine/Engine.h"
#include "progress/Common.h"
#include "screen/BoardArt.h"

namespace slotwise {

namespace {
// The veil takes about the colour the card shows on the panel, at rest and highlighted.
constexpr Rgba VEIL_NORMAL{62, 80, 118, 185};
constexpr Rgba VEIL_HIGHLIGHT{208, 214, 226, 175};
// Corner radius of the veil, in interface units.
constexpr float VEIL_RADIUS = 12.0f;
}  // namespace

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
        imgVeil->SetColor(VEIL_NORMAL);
    }
}

void BtnInside::SetColorHighLight() {
    SetTxtColor(Common::txtHighLightColor);
    if (imgDash != nullptr) {
        imgDash->SetColor(Common::dashHighLightColor);
    }
    if (imgVeil != nullptr) {
        imgVeil->SetColor(VEIL_HIGHLIGHT);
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
    // One picture each for every width, drawn as nine-slice images: round ends stay round.
    if (imgDash != nullptr && imgDash->Owner().Ui() != nullptr) {
        const float h = imgDash->Owner().Ui()->Size().y;
        UseSlicedArt(*imgDash, BarArt(e, "dash", unit, h * 0.5f, h), unit);
    }
    if (imgVeil != nullptr) {
        UseSlicedArt(*imgVeil, BarArt(e, "veil", unit, VEIL_RADIUS), unit);
    }
}

}  // namespace slotwise
