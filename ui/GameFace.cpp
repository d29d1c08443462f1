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

namespace {

// The bar's buttons are laid out on a grid of steps of this many units; without captions a
// row needs less height.
constexpr float BAR_STEP_X = 155.0f;
constexpr float BAR_STEP_Y = 136.0f;
constexpr float BAR_STEP_Y_BARE = 100.0f;
constexpr float BAR_GAP = 12.0f;

}  // namespace

void GameFace::ArrangeBar(bool column, bool captions) {
    engine::Button* buttons[] = {btnHint, btnDelete, btnReset, btnHow};
    const auto n = static_cast<float>(std::size(buttons));
    const float stepY = captions ? BAR_STEP_Y : BAR_STEP_Y_BARE;
    bottomBar->Ui()->SetSize(column ? engine::Vec2{BAR_STEP_X, stepY * n}
                                    : engine::Vec2{BAR_STEP_X * n, stepY});
    for (size_t i = 0; i < std::size(buttons); ++i) {
        if (buttons[i] == nullptr || buttons[i]->Owner().Ui() == nullptr) {
            continue;
        }
        engine::Object& object = buttons[i]->Owner();
        engine::UiRect& rect = *object.Ui();
        const float at = static_cast<float>(i) + 0.5f;
        // Each button's circle sits in the upper part of its step, its caption below it.
        const float top = -rect.SizeDelta().y * 0.5f - 8.0f;
        rect.SetAnchors(engine::Vec2{0.0f, 1.0f}, engine::Vec2{0.0f, 1.0f});
        rect.SetOffset(column ? engine::Vec2{BAR_STEP_X * 0.5f, top - stepY * (at - 0.5f)}
                              : engine::Vec2{BAR_STEP_X * at, top});
        for (engine::Object* child : object.Children()) {
            if (child->Get<engine::Label>() != nullptr) {
                child->SetShown(captions);
            }
        }
    }
}

void GameFace::PlaceBottomBar(const engine::Rect& boardFrame, float bannerPixels) {
    if (bottomBar == nullptr || bottomBar->Ui() == nullptr || bottomBar->Parent() == nullptr) {
        return;
    }
    engine::Engine& e = GetEngine();
    // Pixels per unit of the bar's parent, the units the bar is laid out in.
    const float unit = e.UiScale() * bottomBar->Parent()->WorldScale().y;
    if (unit <= 0.0f) {
        return;
    }
    const float floor = bannerPixels / unit + BAR_GAP;
    const bool board = boardFrame.width > 0.0f && boardFrame.height > 0.0f;
    const float room =
        (board ? boardFrame.y / unit - BAR_GAP : static_cast<float>(e.ScreenHeight()) / unit) -
        floor;
    auto placeRow = [&](bool captions, float scale) {
        ArrangeBar(false, captions);
        bottomBar->SetScale(scale);
        bottomBar->Ui()->SetAnchors(engine::Vec2{0.5f, 0.0f}, engine::Vec2{0.5f, 0.0f});
        bottomBar->Ui()->SetPivot(engine::Vec2{0.5f, 0.0f});
        bottomBar->Ui()->SetOffset(engine::Vec2{0.0f, floor});
    };

    // A row below the board: with captions where they fit, else the bare icons.
    if (!board || room >= BAR_STEP_Y * 0.8f) {
        placeRow(true, std::clamp(room / BAR_STEP_Y, 0.8f, 1.0f));
        return;
    }
    const float bareScale = std::min(1.0f, room / BAR_STEP_Y_BARE);
    if (bareScale >= 0.6f) {
        placeRow(false, bareScale);
        return;
    }

    // A column right of the board, level with its middle, where the board leaves room across.
    const float side = static_cast<float>(e.ScreenWidth()) / unit -
                       (boardFrame.x + boardFrame.width) / unit - 2.0f * BAR_GAP;
    const float columnScale =
        std::min({1.0f, side / BAR_STEP_X, boardFrame.height / unit / (BAR_STEP_Y * 4.0f)});
    if (columnScale >= 0.6f) {
        ArrangeBar(true, true);
        bottomBar->SetScale(columnScale);
        bottomBar->Ui()->SetAnchors(engine::Vec2{1.0f, 0.0f}, engine::Vec2{1.0f, 0.0f});
        bottomBar->Ui()->SetPivot(engine::Vec2{1.0f, 0.5f});
        bottomBar->Ui()->SetOffset(
            engine::Vec2{-BAR_GAP, (boardFrame.y + boardFrame.height * 0.5f) / unit});
        return;
    }
    // Little room anywhere: the smallest bare row still keeps off the banner.
    placeRow(false, std::max(bareScale, 0.45f));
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
