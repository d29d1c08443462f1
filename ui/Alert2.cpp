#include "ui/Alert2.h"

#include "progress/GameNames.h"
#include "screen/GameScene.h"

namespace slotwise {

void Alert2::OnStart() {
    if (wired_) {
        return;
    }
    wired_ = true;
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
        if (GameScene* scene = GameScene::Inst.Get()) {
            scene->ReleaseInput(gate_holds::TWO_BUTTON_DIALOG);
            scene->ShowBanner();
        }
        Owner().SetShown(false);
    });
}

void Alert2::BtnOkClick() {
    Common::ClickSound();
    Owner().After(delays::ALERT2_BUTTON, [this] {
        GameScene* scene = GameScene::Inst.Get();
        switch (option) {
            case Common::AlertKind::HowToPlay:
                if (scene != nullptr) {
                    scene->ReleaseInput(gate_holds::TWO_BUTTON_DIALOG);
                }
                break;
            case Common::AlertKind::MoreCoin:
                // The reward flow gives input back when the video ends.
                if (scene != nullptr) {
                    scene->PassInput(gate_holds::TWO_BUTTON_DIALOG, gate_holds::REWARDED_VIDEO);
                }
                Common::CallReward();
                break;
            case Common::AlertKind::Hint:
                // The hint gives the dialog's hold back itself.
                if (scene != nullptr) {
                    scene->ShowHint();
                }
                break;
        }
        Owner().SetShown(false);
    });
}

}  // namespace slotwise
