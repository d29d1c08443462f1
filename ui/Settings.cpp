#include "ui/Settings.h"

#include <algorithm>

#include "engine/Engine.h"
#include "progress/Common.h"
#include "screen/GameScene.h"
#include "ui/GameFace.h"

namespace slotwise {

void Settings::OnStart() {
    if (wired_) {
        return;
    }
    wired_ = true;
    // In this order: close, more coins, reset game, home, how to play.
    if (btnClose != nullptr) {
        btnClose->AddClickListener([this] { BtnCloseClick(); });
    }
    if (btnMoreCoin != nullptr) {
        btnMoreCoin->AddClickListener([this] { BtnMoreCoinClick(); });
    }
    if (btnResetGame != nullptr) {
        btnResetGame->AddClickListener([this] { BtnResetGameClick(); });
    }
    if (btnHome != nullptr) {
        btnHome->AddClickListener([this] { BtnHomeClick(); });
    }
    if (btnHowToPlay != nullptr) {
        btnHowToPlay->AddClickListener([this] { BtnHowToPlayClick(); });
    }
}

void Settings::SetTotalCoinTxt(const std::string& text) {
    if (txtTotalCoin != nullptr) {
        txtTotalCoin->SetText(text);
    }
    CentreCoinRow();
}

void Settings::OnUpdate(float dt) {
    (void)dt;
    CentreCoinRow();
}

void Settings::CentreCoinRow() {
    // Between the coin and the balance, and at least at either end of the row.
    constexpr float GAP = 16.0f;
    constexpr float MARGIN = 24.0f;
    if (txtTotalCoin == nullptr || imgCoin == nullptr || imgCoin->Parent() == nullptr) {
        return;
    }
    engine::UiRect* row = imgCoin->Parent()->Ui();
    engine::UiRect* coin = imgCoin->Ui();
    engine::UiRect* text = txtTotalCoin->Owner().Ui();
    const float scale = GetEngine().UiScale();
    if (row == nullptr || coin == nullptr || text == nullptr || scale <= 0.0f) {
        return;
    }
    float width = txtTotalCoin->DrawnTextPixels().x / scale;
    if (width <= 0.0f) {
        // Not drawn yet: the digits share one advance of about 0.55 of the text's size.
        width = txtTotalCoin->Size() * 0.55f * static_cast<float>(txtTotalCoin->Text().size());
    }
    const float rowWidth = row->SizeDelta().x;
    const float icon = coin->SizeDelta().x;
    const float left = std::max(MARGIN, (rowWidth - icon - GAP - width) * 0.5f);
    const engine::Vec2 coinAt{left + icon * 0.5f, 0.0f};
    const engine::Vec2 textAt{left + icon + GAP, 0.0f};
    const engine::Vec2 textBox{std::max(1.0f, rowWidth - textAt.x - MARGIN * 0.5f),
                               text->SizeDelta().y};
    if (coin->Offset().x != coinAt.x || text->Offset().x != textAt.x ||
        text->SizeDelta().x != textBox.x) {
        coin->SetOffset(coinAt);
        text->SetOffset(textAt);
        text->SetSize(textBox);
    }
}

// Every action runs on the panel's own object, so the first one that hides the panel or leaves
// the screen drops those still pending.
void Settings::BtnCloseClick() {
    Common::ClickSound();
    Owner().After(0.1, [this] {
        if (GameScene* scene = GameScene::Inst.Get()) {
            scene->SetTouchAllowedState(true);
            scene->ShowBanner();
        }
        Owner().SetShown(false);
    });
}

void Settings::BtnMoreCoinClick() {
    Common::ClickSound();
    Owner().After(0.1, [] {
        if (GameFace* face = GameFace::Inst.Get()) {
            face->MoreCoinRequest();
        }
    });
}

void Settings::BtnResetGameClick() {
    Common::ClickSound();
    Owner().After(0.1, [this] { GetEngine().LoadScene("GameScene"); });
}

void Settings::BtnHomeClick() {
    Common::ClickSound();
    Owner().After(0.1, [this] { GetEngine().LoadScene("LevelScene"); });
}

void Settings::BtnHowToPlayClick() {
    Common::ClickSound();
    Owner().After(0.1, [] {
        if (GameFace* face = GameFace::Inst.Get()) {
            face->HowToPlayRequest();
        }
    });
}

}  // namespace slotwise
