#include "screen/BtnInside.h"

#include "progress/Common.h"

namespace slotwise {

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
}

void BtnInside::SetColorHighLight() {
    SetTxtColor(Common::txtHighLightColor);
    if (imgDash != nullptr) {
        imgDash->SetColor(Common::dashHighLightColor);
    }
}

void BtnInside::ShowObj(bool shown) {
    Owner().SetShown(shown);
}

void BtnInside::DashToggle(bool shown) {
    if (imgDash != nullptr) {
        imgDash->Owner().SetShown(shown);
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
