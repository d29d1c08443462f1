#include "ui/GameFace.h"

#include <algorithm>

#include "engine/Engine.h"
#include "screen/GameScene.h"
#include "ui/Alert.h"
#include "ui/Alert2.h"
#include "ui/Settings.h"

namespace slotwise {

void GameFace::OnCreate() {
    Inst.Claim(*this);
}

void GameFace::OnStart() {
    if (wired_ || btnSetting == nullptr) {
        return;
    }
    wired_ = true;
    btnSetting->AddClickListener([this] { BtnSettingClick(); });
}

bool GameFace::TouchAllowed() const {
    const GameScene* scene = GameScene::Inst.Get();
    return scene != nullptr && scene->GetTouchAllowedState();
}

void GameFace::CloseGate() {
    if (GameScene* scene = GameScene::Inst.Get()) {
        scene->SetTouchAllowedState(false);
    }
}

// ---- Buttons ----------------------------------------------------------------------------------

void GameFace::BtnSettingClick() {
    if (!TouchAllowed()) {
        return;
    }
    Common::ClickSound();
    CloseGate();
    if (GameScene* scene = GameScene::Inst.Get()) {
        scene->HideBanner();
    }
    Owner().After(0.1, [this] { OpenSettingsAfter(); });
}

void GameFace::BtnHintClick() {
    if (!TouchAllowed()) {
        return;
    }
    Common::ClickSound();
    CloseGate();
    Owner().After(0.2, [this] { CheckHintAfter(); });
}

void GameFace::BtnDeleteClick() {
    if (!TouchAllowed()) {
        return;
    }
    Common::ClickSound();
    Owner().After(0.2, [] {
        if (GameScene* scene = GameScene::Inst.Get()) {
            scene->DeleteFillStr();
        }
    });
}

void GameFace::BtnResetClick() {
    Common::ClickSound();
    Owner().After(0.1, [this] { GetEngine().LoadScene("GameScene"); });
}

void GameFace::BtnBackClick() {
    // A level that could not be built keeps the gate closed for good; the way back to the pack
    // list stays open, so that the player is never stuck on it.
    const GameScene* scene = GameScene::Inst.Get();
    const bool noBoard = scene != nullptr && !scene->LevelErrorText().empty();
    if (!TouchAllowed() && !noBoard) {
        return;
    }
    Common::ClickSound();
    Owner().After(0.2, [this] { GetEngine().LoadScene("LevelScene"); });
}

void GameFace::BtnHowClick() {
    if (!TouchAllowed()) {
        return;
    }
    Common::ClickSound();
    CloseGate();
    Owner().After(0.2, [this] { OpenHowToPlayAfter(); });
}

// ---- Delayed actions --------------------------------------------------------------------------

void GameFace::OpenSettingsAfter() {
    if (canvasSetting == nullptr) {
        return;
    }
    if (Settings* settings = canvasSetting->FindInTree<Settings>()) {
        settings->SetTotalCoinTxt(std::to_string(Common::GetInt(Common::KEY_TOTAL_COIN)));
    }
    canvasSetting->SetShown(true);
}

void GameFace::CheckHintAfter() {
    const int32_t balance = Common::GetInt(Common::KEY_TOTAL_COIN);
    if (balance < Common::COIN_PER_HINT) {
        OpenMoreCoinDialogAfter(0.1, OutOfCoinsTitle(), OutOfCoinsContent());
        return;
    }
    OpenAlert2(Common::AlertKind::Hint, HintTitle(), HintContent());
}

void GameFace::OpenMoreCoinDialogAfter(double delay, const std::string& title,
                                       const std::string& content) {
    Owner().After(
        delay, [this, title, content] { OpenAlert2(Common::AlertKind::MoreCoin, title, content); });
}

void GameFace::OpenHowToPlayAfter() {
    OpenAlert2(Common::AlertKind::HowToPlay, HowToPlayTitle(), HowToPlayContent());
}

// ---- Operations -------------------------------------------------------------------------------

std::string GameFace::HintContent() {
    return "COST " + std::to_string(Common::COIN_PER_HINT) + " COINS TO REVEAL A CELL LETTER.";
}

std::string GameFace::OutOfCoinsContent() {
    return "WOULD YOU LIKE TO WATCH A QUICK VIDEO TO HAVE +" + std::to_string(Common::COIN_REWARD) +
           " COINS IN REWARD.";
}

std::string GameFace::MoreCoinContent() {
    return "PLEASE WATCH A QUICK VIDEO TO HAVE +" + std::to_string(Common::COIN_REWARD) +
           " COINS IN REWARD.";
}

std::string GameFace::HowToPlayContent() {
    return "MAKE ALL SEQUENCES FIT IN BOARD. TOUCH ON CELLS FIRST TO HIGHLIGHT ALL POSSIBLE "
           "SEQUENCES, THEN CHOOSE ONE.";
}

void GameFace::OpenAlert2(Common::AlertKind kind, const std::string& title,
                          const std::string& content) {
    if (alertCanvas2 == nullptr) {
        return;
    }
    if (Alert2* alert = alertCanvas2->FindInTree<Alert2>()) {
        alert->SetOption(kind);
        alert->SetTxt(alert->txtTitle, title);
        alert->SetTxt(alert->txtContent, content);
    }
    alertCanvas2->SetShown(true);
}

void GameFace::MoreCoinRequest() {
    if (canvasSetting != nullptr) {
        canvasSetting->SetShown(false);
    }
    Owner().After(0.05, [this] {
        OpenAlert2(Common::AlertKind::MoreCoin, MoreCoinTitle(), MoreCoinContent());
    });
}

void GameFace::HowToPlayRequest() {
    if (canvasSetting != nullptr) {
        canvasSetting->SetShown(false);
    }
    Owner().After(0.05, [this] { OpenHowToPlayAfter(); });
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

void GameFace::PlaceBottomBar(float boardBottomPixels, float bannerPixels) {
    if (bottomBar == nullptr || bottomBar->Ui() == nullptr || bottomBar->Parent() == nullptr) {
        return;
    }
    // Pixels per unit of the bar's parent, the units its offset and size are in.
    const float unit = GetEngine().UiScale() * bottomBar->Parent()->WorldScale().y;
    if (unit <= 0.0f) {
        return;
    }
    // The bar sits a small gap above the banner (or the screen's edge) and below the board's
    // frame; where the two leave less room than the bar needs it shrinks, down to 60 %, and
    // keeps off the banner.
    const float gap = 12.0f;
    const float height = bottomBar->Ui()->SizeDelta().y;
    const float floor = bannerPixels / unit + gap;
    const float ceiling = boardBottomPixels / unit - gap;
    const float room = ceiling - floor;
    const float scale = room >= height ? 1.0f : std::max(0.6f, room / height);
    bottomBar->SetScale(scale);
    // The scale works around the bar's pivot, its lower edge's middle.
    bottomBar->Ui()->SetOffset(engine::Vec2{0.0f, floor});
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
