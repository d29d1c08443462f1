/*
 * Runs a dialog whose two buttons each sound at once and act after the same ALERT2_BUTTON delay.
 * Close releases the dialog's input hold and asks for the banner, while OK branches on option;
 * both then hide the dialog's object.
 */
#include "ui/Alert2.h"

#include "progress/GameNames.h"
#include "screen/GameScene.h"

namespace slotwise {

void Alert2::OnStart() {
    if (wired_) {
        return;
    }
    wired_ = true;
    // Each button is tested apart, so a missing one leaves the other working.
    if (btnClose != nullptr) {
        btnClose->AddClickListener([this] { BtnCloseClick(); });
    }
    if (btnOk != nullptr) {
        btnOk->AddClickListener([this] { BtnOkClick(); });
    }
}

void Alert2::SetTxt(engine::Label* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

void Alert2::BtnCloseClick() {
    Common::ClickSound();
    Owner().After(delays::ALERT2_BUTTON, [this] {
        if (GameScene* screen = scene.Get()) {
            screen->ReleaseInput(gate_holds::TWO_BUTTON_DIALOG);
            screen->ShowBanner();
        }
        Owner().SetShown(false);
    });
}

void Alert2::BtnOkClick() {
    Common::ClickSound();
    Owner().After(delays::ALERT2_BUTTON, [this] {
        GameScene* screen = scene.Get();
        // Read when the delay ends, so the kind held at that moment decides, not the one at the
        // click.
        switch (option) {
            case Common::AlertKind::HowToPlay:
                if (screen != nullptr) {
                    screen->ReleaseInput(gate_holds::TWO_BUTTON_DIALOG);
                }
                break;
            case Common::AlertKind::MoreCoin:
                // The reward flow gives input back when the video ends.
                if (screen != nullptr) {
                    // The hold moves to REWARDED_VIDEO before CallReward runs, so input is not
                    // freed in between.
                    screen->PassInput(gate_holds::TWO_BUTTON_DIALOG, gate_holds::REWARDED_VIDEO);
                }
                Common::CallReward();
                break;
            case Common::AlertKind::Hint:
                // The hint gives the dialog's hold back itself.
                if (screen != nullptr) {
                    screen->ShowHint();
                }
                break;
        }
        Owner().SetShown(false);
    });
}

}  // namespace slotwise
