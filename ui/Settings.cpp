/*
 * Runs the settings panel's buttons and switches. A click sounds at once and leaves the real work
 * to a delayed action on the panel's object, which only then looks up the game screen or the HUD
 * and does without it if it is gone. The switches are written to the store first and redrawn from
 * it, so what they show follows what is stored.
 */
#include "ui/Settings.h"

#include "engine/Engine.h"
#include "progress/Common.h"
#include "progress/GameNames.h"
#include "screen/GameScene.h"
#include "ui/GameFace.h"
#include "ui/ScreenFade.h"
#include "ui/UiKit.h"

namespace slotwise {

void Settings::OnStart() {
    // Listeners are added once. A second round would run each action twice, and one tap on a
    // switch would flip it and flip it back.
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
    if (sound.button != nullptr) {
        sound.button->AddClickListener([this] { BtnSoundClick(); });
    }
    if (vibration.button != nullptr) {
        vibration.button->AddClickListener([this] { BtnVibrationClick(); });
    }
}

namespace {

void ShowSwitch(const Settings::Switch& s, bool on) {
    if (s.track == nullptr || s.knob == nullptr || s.knob->Ui() == nullptr) {
        return;
    }
    s.track->SetColor(on ? ui_colors::FILL : Rgba{4, 10, 26, 120});
    // Anchor and pivot share this x, so the knob's right edge meets the right end when on, and its
    // left edge the left end when off. The offset then moves it 4 units inwards: -4 from the
    // right, +4 from the left.
    const float x = on ? 1.0f : 0.0f;
    s.knob->Ui()->SetAnchors(engine::Vec2{x, 0.5f}, engine::Vec2{x, 0.5f});
    s.knob->Ui()->SetPivot(engine::Vec2{x, 0.5f});
    s.knob->Ui()->SetOffset(engine::Vec2{on ? -4.0f : 4.0f, 0.0f});
}

}  // namespace

void Settings::ShowSwitches() {
    ShowSwitch(sound, Common::SoundOn());
    ShowSwitch(vibration, Common::VibrationOn());
}

void Settings::BtnSoundClick() {
    Common::ClickSound();
    Owner().After(delays::SETTINGS_BUTTON, [this] {
        // The key holds "off", so 1 is written when sound is on now. The state is read when the
        // delay ends, not at the click, so two quick taps flip it twice.
        Common::SetInt(Common::KEY_SOUND_OFF, Common::SoundOn() ? 1 : 0);
        ShowSwitches();
    });
}

void Settings::BtnVibrationClick() {
    Common::ClickSound();
    Owner().After(delays::SETTINGS_BUTTON, [this] {
        // The new state, taken before the write. The key holds "off", so turning vibration on
        // stores 0.
        const bool on = !Common::VibrationOn();
        Common::SetInt(Common::KEY_VIBRATION_OFF, on ? 0 : 1);
        ShowSwitches();
        Common::Pulse(30);  // switched on: the player feels it at once
    });
}

void Settings::SetTotalCoinTxt(const std::string& text) {
    if (txtTotalCoin != nullptr) {
        txtTotalCoin->SetText(text);
    }
    CentreCoinRow();
}

void Settings::OnUpdate(float dt) {
    (void)dt;
    // Repeated because CentreIconAndLabel uses an estimated width while the label reports no drawn
    // one; a later update then puts the row right by the measured width.
    CentreCoinRow();
}

void Settings::CentreCoinRow() {
    if (txtTotalCoin != nullptr && imgCoin != nullptr) {
        // 16 units between coin and text, and at least 24 to the left of the coin.
        CentreIconAndLabel(GetEngine(), *imgCoin, *txtTotalCoin, 16.0f, 24.0f);
    }
}

// Every action runs on the panel's own object, so the first one that hides the panel or leaves
// the screen drops those still pending.
void Settings::BtnCloseClick() {
    Common::ClickSound();
    Owner().After(delays::SETTINGS_BUTTON, [this] {
        // If the game screen is gone, the panel still hides below.
        if (GameScene* screen = scene.Get()) {
            screen->ReleaseInput(gate_holds::SETTINGS_PANEL);
            screen->ShowBanner();
        }
        Owner().SetShown(false);
    });
}

void Settings::BtnMoreCoinClick() {
    Common::ClickSound();
    Owner().After(delays::SETTINGS_BUTTON, [this] {
        // The panel is not hidden here; what follows is up to the HUD.
        if (GameFace* hud = face.Get()) {
            hud->MoreCoinRequest();
        }
    });
}

void Settings::BtnResetGameClick() {
    Common::ClickSound();
    LoadScreenAfter(Owner(), delays::SETTINGS_BUTTON, std::string(scenes::GAME));
}

void Settings::BtnHomeClick() {
    Common::ClickSound();
    LoadScreenAfter(Owner(), delays::SETTINGS_BUTTON, std::string(scenes::LEVELS));
}

void Settings::BtnHowToPlayClick() {
    Common::ClickSound();
    Owner().After(delays::SETTINGS_BUTTON, [this] {
        if (GameFace* hud = face.Get()) {
            hud->HowToPlayRequest();
        }
    });
}

}  // namespace slotwise
