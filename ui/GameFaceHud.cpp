// What the game screen asks of its HUD beyond the HUD's own texts and buttons: the guide, the
// level-complete dialog, the two-button dialog after a video, and the open dialogs carried over
// a relayout.
#include <string>

#include "engine/ShowTransition.h"
#include "ui/Alert.h"
#include "ui/Alert2.h"
#include "ui/FirstLevelGuide.h"
#include "ui/GameDialogsLayout.h"
#include "ui/GameFace.h"
#include "ui/Success.h"

namespace slotwise {

namespace {

// The static empty string outlives the call, so the reference handed back for a null label stays
// valid.
const std::string& LabelText(const engine::Label* label) {
    static const std::string none;
    return label != nullptr ? label->Text() : none;
}

// Callers pass Built(), which is null for a dialog not opened or prepared yet; that counts as not
// shown.
bool Shown(const engine::Object* layer) {
    return layer != nullptr && layer->IsShown();
}

// Gives -1.0 where there is no layer or the layer has no transition to ask.
double OpenedAt(const engine::Object* layer) {
    const auto* transition = layer != nullptr ? layer->Get<engine::ShowTransition>() : nullptr;
    return transition != nullptr ? transition->OpenedAt() : -1.0;
}

// A dialog shown again on the new build keeps its look: at rest, or part-way through opening.
void Resume(engine::Object* layer, double openedAt) {
    if (auto* transition = layer != nullptr ? layer->Get<engine::ShowTransition>() : nullptr) {
        transition->Resume(openedAt);
    }
}

}  // namespace

void GameFace::StartGuideIfDue() {
    if (guide != nullptr) {
        guide->StartIfDue();
    }
}

void GameFace::ShowLevelComplete(const std::string& text, int32_t bonus) {
    // Get() builds the layer on first use, so null here means that no builder was set.
    if (successCanvas.Get() == nullptr) {
        return;
    }
    if (Success* success = successCanvas->FindInTree<Success>()) {
        success->SetTxtContent(text);
        if (success->txtCoins != nullptr) {
            // A bonus of 25 reads "+25". The text is set before FitPaidChip runs and before the
            // layer is shown.
            success->txtCoins->SetText("+" + std::to_string(bonus));
            FitPaidChip(GetEngine(), *success);
        }
    }
    successCanvas->SetShown(true);
    // The dialog shows the gain; the chip under it only counts.
    CoinsArrive(bonus, false);
}

void GameFace::HideAlert2() {
    // Asks Built() first, since going through -> would build a dialog merely to hide it.
    if (alertCanvas2.Built() != nullptr) {
        alertCanvas2->SetShown(false);
    }
}

// Reads each layer through Built(), so taking the snapshot builds nothing; texts are copied only
// from dialogs that are showing.
HudDialogs GameFace::OpenDialogs() const {
    HudDialogs out;
    if (Shown(alertCanvas.Built())) {
        out.alert.shown = true;
        out.alert.openedAt = OpenedAt(alertCanvas.Built());
        if (const Alert* alert = alertCanvas.Built()->FindInTree<Alert>()) {
            out.alert.content = LabelText(alert->txtContent);
        }
    }
    if (Shown(alertCanvas2.Built())) {
        out.alert2.shown = true;
        out.alert2.openedAt = OpenedAt(alertCanvas2.Built());
        if (const Alert2* alert = alertCanvas2.Built()->FindInTree<Alert2>()) {
            out.alert2.title = LabelText(alert->txtTitle);
            out.alert2.content = LabelText(alert->txtContent);
            out.alert2Kind = alert->option;
        }
    }
    if (Shown(successCanvas.Built())) {
        out.success.shown = true;
        out.success.openedAt = OpenedAt(successCanvas.Built());
        if (const Success* success = successCanvas.Built()->FindInTree<Success>()) {
            out.success.content = LabelText(success->txtContent);
        }
    }
    // Of the settings panel only the shown state and opening time are kept. The time is filled in
    // even for a hidden panel, but ReopenDialogs reads it only when shown is set.
    out.settings.shown = Shown(canvasSetting.Built());
    out.settings.openedAt = OpenedAt(canvasSetting.Built());
    if (guide != nullptr) {
        // Kept as a plain int; ReopenDialogs takes 0 as no step to go on with.
        out.guideStep = static_cast<int>(guide->CurrentStep());
        out.guideTime = guide->StepTime();
    }
    return out;
}

// Each Resume follows the call that opens its dialog: until the layer is built, Built() is null
// and Resume does nothing.
void GameFace::ReopenDialogs(const HudDialogs& dialogs) {
    if (dialogs.settings.shown) {
        OpenSettingsAfter();
        Resume(canvasSetting.Built(), dialogs.settings.openedAt);
    }
    if (dialogs.alert.shown) {
        OpenAlertPanel(dialogs.alert.content);
        Resume(alertCanvas.Built(), dialogs.alert.openedAt);
    }
    if (dialogs.alert2.shown) {
        OpenAlert2(dialogs.alert2Kind, dialogs.alert2.title, dialogs.alert2.content);
        Resume(alertCanvas2.Built(), dialogs.alert2.openedAt);
    }
    // Comparing the layer with nullptr converts it to a pointer, which builds it, so Built() below
    // is not null.
    if (dialogs.success.shown && successCanvas != nullptr) {
        if (Success* success = successCanvas.Built()->FindInTree<Success>()) {
            success->SetTxtContent(dialogs.success.content);
        }
        // Shown directly, because ShowLevelComplete would also call CoinsArrive again for a gain
        // already announced.
        successCanvas->SetShown(true);
        Resume(successCanvas.Built(), dialogs.success.openedAt);
    }
    // The first level's guide goes on at the step it showed.
    if (guide != nullptr && dialogs.guideStep != 0) {
        guide->Resume(static_cast<FirstLevelGuide::Step>(dialogs.guideStep), dialogs.guideTime);
    }
}

}  // namespace slotwise
