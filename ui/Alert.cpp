#include "ui/Alert.h"

#include "progress/Common.h"
#include "screen/GameScene.h"

namespace slotwise {

void Alert::OnStart() {
    if (wired_ || btnClose == nullptr) {
        return;
    }
    wired_ = true;
    btnClose->AddClickListener([this] { BtnCloseClick(); });
}

void Alert::SetTxtContent(const std::string& text) {
    if (txtContent != nullptr) {
        txtContent->SetText(text);
    }
}

void Alert::BtnCloseClick() {
    Common::ClickSound();
    Owner().After(0.1, [this] {
        if (GameScene* scene = GameScene::Inst.Get()) {
            scene->SetTouchAllowedState(true);
            scene->Reset();
        }
        if (layer != nullptr) {
            layer->SetShown(false);
        }
    });
}

}  // namespace slotwise
