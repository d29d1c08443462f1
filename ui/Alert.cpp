/*
 * Wires the close button once; a click sounds at once and, after MESSAGE_CLOSE, releases the
 * dialog's input hold, resets the screen and hides the layer.
 */
#include "ui/Alert.h"

#include "progress/Common.h"
#include "progress/GameNames.h"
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
    Owner().After(delays::MESSAGE_CLOSE, [this] {
        // Looked up only when the delay ends; without a screen the layer is still hidden.
        if (GameScene* screen = scene.Get()) {
            screen->ReleaseInput(gate_holds::MESSAGE);
            screen->Reset();
        }
        if (layer != nullptr) {
            layer->SetShown(false);
        }
    });
}

}  // namespace slotwise
