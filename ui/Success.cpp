/*
 * Runs the level-complete dialog's buttons: each click sounds at once and acts after a delay tied
 * to the dialog's object. Next and home load another screen, while rate loads none.
 */
#include "ui/Success.h"

#include "engine/Engine.h"
#include "progress/Common.h"
#include "progress/GameNames.h"
#include "ui/ScreenFade.h"

namespace slotwise {

void Success::OnStart() {
    // Keeps a second start from adding the listeners again, which would run each action twice.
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
    LoadScreenAfter(Owner(), delays::SUCCESS_BUTTON, [] {
        // A completed pack leads back to the pack list; otherwise the game screen is loaded again.
        const bool packDone = Common::WasThisPackCompleted(Common::GetCurrPack());
        return std::string(packDone ? scenes::LEVELS : scenes::GAME);
    });
}

void Success::BtnHomeClick() {
    Common::ClickSound();
    LoadScreenAfter(Owner(), delays::SUCCESS_BUTTON, std::string(scenes::LEVELS));
}

void Success::BtnRateClick() {
    Common::ClickSound();
    Owner().After(delays::SUCCESS_BUTTON, [] { Common::Rate(); });
}

}  // namespace slotwise
