#include "ui/GameFace.h"

#include "ui/Alert.h"

namespace slotwise {

void GameFace::OnCreate() {
    Inst.Claim(*this);
}

void GameFace::SetTxtFitCount(const std::string& text) {
    if (txtFitCount != nullptr) {
        txtFitCount->SetText(text);
    }
}

void GameFace::SetTxtPackInfo(const std::string& text) {
    if (txtPackInfo != nullptr) {
        txtPackInfo->SetText(text);
    }
}

void GameFace::OpenAlertPanel(const std::string& message) {
    if (alertCanvas == nullptr) {
        return;
    }
    if (Alert* alert = alertCanvas->FindInTree<Alert>()) {
        alert->SetTxtContent(message);
    }
    alertCanvas->SetShown(true);
}

void GameFace::ShowLevelError(const std::string& text) {
    if (txtLevelError != nullptr) {
        txtLevelError->SetText(text);
        txtLevelError->Owner().SetShown(true);
    }
}

float GameFace::GetCanvasWidth() const {
    const engine::Layer* layer = mainCanvas ? mainCanvas->Get<engine::Layer>() : nullptr;
    return layer ? layer->CanvasSize().x : 0.0f;
}

float GameFace::GetCanvasHeight() const {
    const engine::Layer* layer = mainCanvas ? mainCanvas->Get<engine::Layer>() : nullptr;
    return layer ? layer->CanvasSize().y : 0.0f;
}

}  // namespace slotwise
