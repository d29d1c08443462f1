#include "screen/BtnInside.h"

#include <cmath>

#include "engine/Engine.h"
#include "progress/Common.h"
#include "screen/PanelArt.h"

namespace slotwise {

namespace {
// The veil takes about the colour the card shows on the panel, at rest and highlighted.
constexpr Rgba VEIL_NORMAL{62, 80, 118, 185};
constexpr Rgba VEIL_HIGHLIGHT{208, 214, 226, 175};

// A rounded white bar of w x h pixels, tinted where it is drawn.
engine::TextureRef Bar(engine::Engine& e, const char* name, float w, float h, float radius) {
    PanelStyle style;
    style.radius = radius;
    return PanelTexture(e, name, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)),
                        style);
}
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

}  // namespace slotwise

namespace slotwise {

void BtnInside::FitArt(float width) {
    engine::Engine& e = GetEngine();
    const float unit = e.UiScale();
    if (unit <= 0.0f || width <= 0.0f) {
        return;
    }
    if (imgDash != nullptr && imgDash->Owner().Ui() != nullptr) {
        const float h = imgDash->Owner().Ui()->Size().y * unit;
        imgDash->SetTexture(Bar(e, "dash", width * unit, h, h * 0.5f));
    }
    if (imgVeil != nullptr && imgVeil->Owner().Ui() != nullptr) {
        // The veil spans the button less its margins.
        const engine::Vec2 margin = imgVeil->Owner().Ui()->SizeDelta();
        const float h = (static_cast<float>(Common::CellSize_H) + margin.y) * unit;
        imgVeil->SetTexture(Bar(e, "veil", (width + margin.x) * unit, h, 12.0f * unit));
    }
}

}  // namespace slotwise
