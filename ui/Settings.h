#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"

namespace slotwise {

class GameFace;
class GameScene;

// The settings panel over the game screen: the coin balance, the switches for sound and
// vibration, and five buttons. Each button
// clicks at once and hands over 0.1 s later; the panel's buttons ignore the input gate, which
// the HUD closed when it opened the panel.
class Settings : public engine::Component {
  public:
    void OnStart() override;
    // Keeps the coin and the balance centred in their row as one group.
    void OnUpdate(float dt) override;

    void SetTotalCoinTxt(const std::string& text);
    // Input back, the banner where allowed, the panel hidden.
    void BtnCloseClick();
    // The coins offer, through the HUD.
    void BtnMoreCoinClick();
    // The level again; nothing stored changes.
    void BtnResetGameClick();
    // The pack list.
    void BtnHomeClick();
    // The how-to-play dialog, through the HUD.
    void BtnHowToPlayClick();

    // The player's switches: the click at once, the switch flips and is stored 0.1 s later.
    void BtnSoundClick();
    void BtnVibrationClick();
    // Shows each switch as stored.
    void ShowSwitches();

    // A switch: its button, the track that is lit while it is on, and the knob.
    struct Switch {
        engine::Button* button = nullptr;
        engine::Image* track = nullptr;
        engine::Object* knob = nullptr;
    };

    // Set by the layout.
    Switch sound;
    Switch vibration;  // no button where the phone cannot vibrate
    engine::Label* txtTotalCoin = nullptr;
    engine::Object* imgCoin = nullptr;  // the coin left of the balance, in the same row
    engine::Button* btnMoreCoin = nullptr;
    engine::Button* btnResetGame = nullptr;
    engine::Button* btnHowToPlay = nullptr;
    engine::Button* btnHome = nullptr;
    engine::Button* btnClose = nullptr;
    engine::ComponentRef<GameScene> scene;  // the game screen it stands over
    engine::ComponentRef<GameFace> face;    // the HUD that opened it

  private:
    void CentreCoinRow();
    bool wired_ = false;
};

}  // namespace slotwise
