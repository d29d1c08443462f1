#include "ui/Success.h"

#include "engine/Engine.h"
#include "progress/Common.h"
#include "ui/GameFace.h"
#include "ui/ScreenFade.h"

namespace slotwise {

void Success::OnStart() {
    if (wired_) {
        return;
    }
    wired_ = true;
    if (btnNext != nullptr) {
        btnNext->AddClickListener([this] { BtnNextClick(); });
    }
    if (btnHome != nullptr) {
        btnHome->AddClickListener([this] { BtnHomeClick(); });
    }
    if (btnRate != nullptr) {
        btnRate->AddClickListener([this] { BtnRateClick(); });
    }
}

void Success::SetTxtContent(const std::string& text) {
    if (txtContent != nullptr) {
        txtContent->SetText(text);
    }
}

void Success::BtnNextClick() {
    Common::ClickSound();
    LoadScreenAfter(Owner(), 0.2, [] {
        const bool packDone = Common::WasThisPackCompleted(Common::GetCurrPack());
        return std::string(packDone ? "LevelScene" : "GameScene");
    });
}

void Success::BtnHomeClick() {
    Common::ClickSound();
    LoadScreenAfter(Owner(), 0.2, "LevelScene");
}

void Success::BtnRateClick() {
    Common::ClickSound();
    Owner().After(0.2, [] { Common::Rate(); });
}

// The store page opens from the level-complete dialog, so the game screen's HUD is there to
// reach the platform through.
void Common::Rate() {
    GameFace* face = GameFace::Inst.Get();
    if (face == nullptr || Common::androidURL.empty()) {
        return;
    }
    face->GetEngine().OpenUrl(Common::androidURL);
}

}  // namespace slotwise
