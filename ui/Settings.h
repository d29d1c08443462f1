#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"

namespace slotwise {

// The settings panel over the game screen: the coin balance and five buttons. Each button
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

    // Set by the layout.
    engine::Label* txtTotalCoin = nullptr;
    engine::Object* imgCoin = nullptr;  // the coin left of the balance, in the same row
    engine::Button* btnMoreCoin = nullptr;
    engine::Button* btnResetGame = nullptr;
    engine::Button* btnHowToPlay = nullptr;
    engine::Button* btnHome = nullptr;
    engine::Button* btnClose = nullptr;

  private:
    void CentreCoinRow();
    bool wired_ = false;
};

}  // namespace slotwise
