#include "ui/Alert2.h"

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
    Owner().After(0.2, [this] {
        if (GameScene* scene = GameScene::Inst.Get()) {
            scene->SetTouchAllowedState(true);
            scene->ShowBanner();
        }
        Owner().SetShown(false);
    });
}

void Alert2::BtnOkClick() {
    Common::ClickSound();
    Owner().After(0.2, [this] {
        GameScene* scene = GameScene::Inst.Get();
        switch (option) {
            case Common::AlertKind::HowToPlay:
                if (scene != nullptr) {
                    scene->SetTouchAllowedState(true);
                }
                break;
            case Common::AlertKind::MoreCoin:
                // The reward flow gives input back when the video ends.
                Common::CallReward();
                break;
            case Common::AlertKind::Hint:
                // The hint opens the gate again itself.
                if (scene != nullptr) {
                    scene->ShowHint();
                }
                break;
        }
        Owner().SetShown(false);
    });
}

}  // namespace slotwise
