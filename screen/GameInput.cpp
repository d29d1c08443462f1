// The game screen's input gate: who holds it, the puzzle's touchAllowed kept to it, and a hold
// that outlives every dialog reported.
#include <string>

#include "engine/Engine.h"
#include "screen/GameScene.h"

namespace slotwise {

namespace {

// A hold is expected to end, or to show a dialog, well within this (the longest wait before a
// dialog opens is a few tenths of a second).
constexpr double FORGOTTEN_HOLD_SECONDS = 2.0;

std::string HolderList(const InputGate& gate) {
    std::string out;
    for (const std::string& holder : gate.Holders()) {
        out += (out.empty() ? "'" : ", '") + holder + "'";
    }
    return out;
}

}  // namespace

void GameScene::SyncGate() {
    const bool open = gate_.Open();
    if (!open && puzzle.touchAllowed) {
        gateClosedAt_ = GetEngine().Time();
        gateReported_ = false;
    }
    puzzle.SetTouchAllowedState(open);
}

void GameScene::HoldInput(std::string_view holder) {
    gate_.Take(holder);
    SyncGate();
}

void GameScene::ReleaseInput(std::string_view holder) {
    gate_.Release(holder);
    SyncGate();
}

void GameScene::PassInput(std::string_view from, std::string_view to) {
    gate_.Pass(from, to);
    SyncGate();
}

void GameScene::TxtTouch(SequenceButton& button) {
    PlaceOrRefuse(button);
    // A placement that leaves the level open gives the tapped answer's hold back; a refusal has
    // passed it to the message, a completion kept it.
    if (puzzle.touchAllowed) {
        gate_.Release(gate_holds::ANSWER);
    }
    SyncGate();
}

void GameScene::ShowHint() {
    puzzle.ShowHint();
    gate_.Release(gate_holds::TWO_BUTTON_DIALOG);
    SyncGate();
}

void GameScene::WatchGate() {
    if (gate_.Open() || gateReported_ ||
        GetEngine().Time() - gateClosedAt_ < FORGOTTEN_HOLD_SECONDS) {
        return;
    }
    if (gate_.Holds(gate_holds::LEVEL_COMPLETE) || gate_.Holds(gate_holds::NO_LEVEL)) {
        return;  // closed for good, as it should be
    }
    if (gate_.Holds(gate_holds::REWARDED_VIDEO)) {
        return;  // the network's video covers the screen for as long as it lasts
    }
    GameHud* face = Hud();
    if (face != nullptr) {
        const HudDialogs dialogs = face->OpenDialogs();
        if (dialogs.alert.shown || dialogs.alert2.shown || dialogs.success.shown ||
            dialogs.settings.shown) {
            return;
        }
    }
    gateReported_ = true;
    Log(LogLevel::Warning, "Input gate: held by " + HolderList(gate_) + " for " +
                               std::to_string(static_cast<int>(FORGOTTEN_HOLD_SECONDS)) +
                               " s with no dialog open; the board takes no taps until it is "
                               "released");
}

}  // namespace slotwise
