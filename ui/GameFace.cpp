/*
 * Runs the HUD over the game board: its button clicks, the four dialogs it opens and the coin and
 * level texts. The settings, hint and how-to-play clicks ask the game screen whether touch is
 * allowed, take a named input hold at once and open their dialog after a short delay. The hold
 * bridges that delay, and it passes from the settings panel to the two-button dialog when one
 * leads to the other. Dialogs are built when first asked for or during idle frames, and their text
 * is set before they are shown. The game screen is looked up at each use and may be absent; the
 * coin total is read from the store each time.
 */
#include "ui/GameFace.h"

#include <algorithm>

#include "engine/Engine.h"
#include "progress/GameNames.h"
#include "screen/GameScene.h"
#include "ui/Alert.h"
#include "ui/Alert2.h"
#include "ui/CoinChip.h"
#include "ui/GameDialogsLayout.h"
#include "ui/GameSceneLayout.h"
#include "ui/MessagePlacement.h"
#include "ui/ScreenFade.h"
#include "ui/Settings.h"
#include "ui/UiKit.h"

namespace slotwise {

void GameFace::OnCreate() {
    Inst.Claim(*this);
}

void GameFace::OnStart() {
    // Without the button nothing is marked as wired, so a later call can still do the work. Once
    // wired, a repeat call must not add a second listener, or one tap would run the click twice.
    if (wired_ || btnSetting == nullptr) {
        return;
    }
    wired_ = true;
    btnSetting->AddClickListener([this] { BtnSettingClick(); });
    ShowCoins();
}

// With no game screen the answer is no, so the clicks that ask here do nothing.
bool GameFace::TouchAllowed() const {
    const GameScene* screen = scene.Get();
    return screen != nullptr && screen->GetTouchAllowedState();
}

void GameFace::CloseGate(std::string_view holder) {
    if (GameScene* screen = scene.Get()) {
        screen->HoldInput(holder);
    }
}

// The settings panel's hold goes on in the two-button dialog it opens.
void GameFace::HandSettingsHoldToAlert2() {
    if (GameScene* screen = scene.Get()) {
        screen->PassInput(gate_holds::SETTINGS_PANEL, gate_holds::TWO_BUTTON_DIALOG);
    }
}

// ---- Buttons ----------------------------------------------------------------------------------

void GameFace::BtnSettingClick() {
    if (!TouchAllowed()) {
        return;
    }
    Common::ClickSound();
    // Held now rather than when the panel opens, so that the delay leaves no gap for a second tap
    // to start something else.
    CloseGate(gate_holds::SETTINGS_PANEL);
    if (GameScene* screen = scene.Get()) {
        screen->HideBanner();
    }
    Owner().After(delays::OPEN_SETTINGS, [this] { OpenSettingsAfter(); });
}

void GameFace::BtnHintClick() {
    if (!TouchAllowed()) {
        return;
    }
    Common::ClickSound();
    // The hold is the two-button dialog's, because both outcomes of CheckHintAfter, the hint offer
    // and the offer of coins, end in that dialog.
    CloseGate(gate_holds::TWO_BUTTON_DIALOG);
    Owner().After(delays::OPEN_HINT, [this] { CheckHintAfter(); });
}

void GameFace::BtnDeleteClick() {
    if (!TouchAllowed()) {
        return;
    }
    Common::ClickSound();
    Owner().After(delays::DELETE_ANSWER, [this] {
        // Looked up when the delay has passed, not captured at the tap, as the screen may be gone
        // by then.
        if (GameScene* screen = scene.Get()) {
            screen->DeleteFillStr();
        }
    });
}

void GameFace::BtnResetClick() {
    Common::ClickSound();
    // A finished pack has no level left to build again: restart opens the pack list, as the
    // level-complete dialog's next does.
    LoadScreenAfter(Owner(), delays::RESTART_LEVEL, [] {
        const bool packDone = Common::WasThisPackCompleted(Common::GetCurrPack());
        return std::string(packDone ? scenes::LEVELS : scenes::GAME);
    });
}

void GameFace::BtnBackClick() {
    // A level that could not be built keeps the gate closed for good; the way back to the pack
    // list stays open, so that the player is never stuck on it.
    const GameScene* screen = scene.Get();
    const bool noBoard = screen != nullptr && !screen->LevelErrorText().empty();
    if (!TouchAllowed() && !noBoard) {
        return;
    }
    Common::ClickSound();
    LoadScreenAfter(Owner(), delays::LEAVE_LEVEL, std::string(scenes::LEVELS));
}

void GameFace::BtnHowClick() {
    if (!TouchAllowed()) {
        return;
    }
    Common::ClickSound();
    CloseGate(gate_holds::TWO_BUTTON_DIALOG);
    Owner().After(delays::OPEN_HOW_TO_PLAY, [this] { OpenHowToPlayAfter(); });
}

// ---- Delayed actions --------------------------------------------------------------------------

void GameFace::OpenSettingsAfter() {
    // Get() builds the panel on first use, so this also covers a panel that idle time has not
    // prepared yet.
    if (canvasSetting.Get() == nullptr) {
        return;
    }
    // The panel is kept between openings, so the total is written afresh each time.
    if (Settings* settings = canvasSetting->FindInTree<Settings>()) {
        settings->SetTotalCoinTxt(std::to_string(Common::GetInt(Common::KEY_TOTAL_COIN)));
    }
    canvasSetting->SetShown(true);
}

void GameFace::CheckHintAfter() {
    const int32_t balance = Common::GetInt(Common::KEY_TOTAL_COIN);
    // A balance equal to the price is enough for the hint offer. No coins are taken here; this
    // only picks which dialog opens.
    if (balance < Common::COIN_PER_HINT) {
        OpenMoreCoinDialogAfter(delays::OUT_OF_COINS_OFFER, OutOfCoinsTitle(), OutOfCoinsContent());
        return;
    }
    OpenAlert2(Common::AlertKind::Hint, HintTitle(), HintContent());
}

void GameFace::OpenMoreCoinDialogAfter(double delay, const std::string& title,
                                       const std::string& content) {
    // The lambda copies both strings: callers pass temporaries that are gone before the delay
    // ends.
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
    if (alertCanvas2.Get() == nullptr) {
        return;
    }
    if (Alert2* alert = alertCanvas2->FindInTree<Alert2>()) {
        // The texts must be in place before the fit, which measures them as drawn. The height is
        // 296 units plus the text's, which counts as 80 at the least: text drawn 40 high gives
        // 376, text drawn 200 high gives 496.
        alert->SetOption(kind);
        alert->SetTxt(alert->txtTitle, title);
        alert->SetTxt(alert->txtContent, content);
        FitChoiceDialog(GetEngine(), *alert);
    }
    alertCanvas2->SetShown(true);
}

void GameFace::MoreCoinRequest() {
    // Passed on before the delay below, so that input stays held between the panel closing and the
    // dialog opening.
    HandSettingsHoldToAlert2();
    // Built() gives the panel only if it exists; Get() would build one just to hide it.
    if (engine::Object* layer = canvasSetting.Built()) {
        layer->SetShown(false);
    }
    Owner().After(delays::SETTINGS_TO_DIALOG, [this] {
        OpenAlert2(Common::AlertKind::MoreCoin, MoreCoinTitle(), MoreCoinContent());
    });
}

void GameFace::HowToPlayRequest() {
    HandSettingsHoldToAlert2();
    if (engine::Object* layer = canvasSetting.Built()) {
        layer->SetShown(false);
    }
    Owner().After(delays::SETTINGS_TO_DIALOG, [this] { OpenHowToPlayAfter(); });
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
    if (alertCanvas.Get() == nullptr) {
        return;
    }
    if (Alert* alert = alertCanvas->FindInTree<Alert>()) {
        // Text and place are set while the layer is still hidden, so the message does not appear
        // first in its old spot.
        alert->SetTxtContent(message);
        PlaceMessage(*alert);
    }
    alertCanvas->SetShown(true);
}

void GameFace::PlaceMessage(Alert& alert) {
    // Where it leaves the refused answer, the cells where it disagrees and the slot in view,
    // over the board and clear of the answer panel where the room allows it.
    engine::Engine& e = GetEngine();
    const GameScene* screen = scene.Get();
    engine::Object* view = screen != nullptr ? screen->ScrollViewObject() : nullptr;
    if (alert.panel == nullptr || alert.panel->Ui() == nullptr || alert.layer == nullptr ||
        view == nullptr || view->Ui() == nullptr) {
        return;
    }
    engine::UiRect& rect = *alert.panel->Ui();
    // The rectangle is read before the layer is shown, so its layout has to be brought up to date
    // here.
    e.UpdateLayoutFor(*alert.layer);
    const engine::Rect shown = rect.ScreenRect();
    const float units = rect.Size().y;
    // Both heights are needed for the scale below, which divides by one and is divided by; without
    // them the message stays where it was.
    if (shown.height <= 0.0f || units <= 0.0f) {
        return;
    }
    constexpr float GAP = 8.0f;  // from the top bar and the banner, in interface units
    const float unit = e.UiScale();
    MessageRoom room;
    room.height = shown.height;
    room.left = shown.x;
    room.right = shown.x + shown.width;
    // The bar's edge is already in pixels, while the gap is in interface units and needs scaling.
    // Heights are measured upwards from the foot of the screen.
    room.floor = barFloorPixels_ + GAP * unit;
    room.ceiling = static_cast<float>(e.ScreenHeight()) - (TOP_BAR_HEIGHT + GAP) * unit;
    room.panel = view->Ui()->ScreenRect();
    const GameScene::RefusalView refusal = screen->RefusalOnScreen();
    room.answer = refusal.answer;
    room.marks = refusal.marks;
    room.slot = refusal.slot;
    const float pixelsPerUnit = shown.height / units;
    const engine::Vec2 offset = rect.Offset();
    // The shift is worked out in pixels and applied in units, relative to the present offset. A
    // panel 300 units high drawn 600 pixels high has 2 pixels per unit: to move its foot from 400
    // to 500 the offset grows by 50.
    rect.SetOffset(
        engine::Vec2{offset.x, offset.y + (MessageBottom(room) - shown.y) / pixelsPerUnit});
}

void GameFace::ShowLevelError(const std::string& text) {
    if (txtLevelError != nullptr) {
        txtLevelError->SetText(text);
        txtLevelError->Owner().SetShown(true);
    }
}

void GameFace::PrepareDialogsWhenIdle() {
    // A third of a second without a drawn frame.
    constexpr int IDLE_FRAMES = 20;
    const uint64_t drawn = GetEngine().Stats().renderedFrames;
    // A changed count means something was drawn since the last call, so the wait starts over and
    // building does not compete with an animation.
    if (drawn != lastDrawn_) {
        lastDrawn_ = drawn;
        idleFrames_ = 0;
        return;
    }
    if (++idleFrames_ < IDLE_FRAMES) {
        return;
    }
    // Counting restarts after each dialog, so one call builds one at most and the next waits for
    // 20 more quiet calls.
    idleFrames_ = 0;
    // The level-complete dialog first: it comes with the celebration.
    engine::Renderer& renderer = GetEngine().GetRenderer();
    for (DialogLayer* dialog : {&successCanvas, &canvasSetting, &alertCanvas2, &alertCanvas}) {
        if (dialog->Built() == nullptr) {
            // The dialog is built hidden: the screen shows what it showed.
            const bool changed = renderer.Changed();
            // Get() runs the builder, and PrepareToShow does the drawing preparation now instead
            // of at the first opening.
            if (engine::Object* layer = dialog->Get()) {
                renderer.PrepareToShow(*layer);
            }
            // Hands back the state read before the build, so that a change already pending is not
            // lost with those the hidden dialog made.
            renderer.OnlyHiddenChanged(changed);
            return;
        }
    }
}

void GameFace::ShowCoins() {
    if (coinChip != nullptr) {
        coinChip->Show(Common::GetInt(Common::KEY_TOTAL_COIN));
    }
}

// The total passed on is what the store holds at this moment, not a sum made with the amount.
void GameFace::CoinsArrive(int32_t amount, bool rise) {
    if (coinChip != nullptr) {
        coinChip->Arrive(amount, Common::GetInt(Common::KEY_TOTAL_COIN), rise);
    }
}

// Zero when there is no canvas or it has no layer, so check before dividing by it.
float GameFace::GetCanvasWidth() const {
    const engine::Layer* layer = mainCanvas ? mainCanvas->Get<engine::Layer>() : nullptr;
    return layer ? layer->CanvasSize().x : 0.0f;
}

float GameFace::GetCanvasHeight() const {
    const engine::Layer* layer = mainCanvas ? mainCanvas->Get<engine::Layer>() : nullptr;
    return layer ? layer->CanvasSize().y : 0.0f;
}

}  // namespace slotwise
