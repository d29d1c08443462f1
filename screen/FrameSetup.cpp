#include "screen/FrameSetup.h"

#include "progress/Common.h"
#include "screen/GameScene.h"

namespace slotwise {

namespace {
// A sequence button acts this long after its tap; the closed gate bridges the wait.
constexpr float TXT_TOUCH_DELAY = 0.02f;
}  // namespace

void FrameSetup::OnStart() {
    if (wired_) {
        return;
    }
    wired_ = true;
    for (size_t i = 0; i < btnLst.size(); ++i) {
        if (btnLst[i] != nullptr && btnLst[i]->button != nullptr) {
            const auto newI = static_cast<int32_t>(i);
            btnLst[i]->button->AddClickListener([this, newI] { BtnSequenceClick(newI); });
        }
    }
}

void FrameSetup::BtnSequenceClick(int32_t newI) {
    GameScene* scene = GameScene::Inst.Get();
    if (scene == nullptr || !scene->GetTouchAllowedState()) {
        return;
    }
    if (newI < 0 || static_cast<size_t>(newI) >= btnLst.size() || btnLst[newI] == nullptr) {
        return;
    }
    BtnInside* btn = btnLst[newI];
    if (btn->GetDetectedState()) {
        return;
    }
    scene->SetTouchAllowedState(false);
    Common::TxtTouchSound();
    btn->SetTxtColor(Common::txtSelectedColor);
    TxtTouchAfter(TXT_TOUCH_DELAY, btn);
}

void FrameSetup::TxtTouchAfter(float wTime, BtnInside* scr) {
    Owner().After(wTime, [scr] {
        if (GameScene* scene = GameScene::Inst.Get()) {
            scene->TxtTouch(*scr);
        }
    });
}

}  // namespace slotwise
