#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"

namespace slotwise {

// The level-complete dialog: the completion text, what the level paid, and the next, home and
// rate buttons.
class Success : public engine::Component {
  public:
    void OnStart() override;

    void SetTxtContent(const std::string& text);
    void BtnNextClick();
    void BtnHomeClick();
    void BtnRateClick();

    // Set by the layout.
    engine::Button* btnNext = nullptr;
    engine::Button* btnHome = nullptr;
    engine::Button* btnRate = nullptr;
    engine::Label* txtContent = nullptr;
    engine::Label* txtCoins = nullptr;  // what the level paid, "+5"
    engine::Object* star = nullptr;     // the star, and the chip of what the level paid beside
    engine::Object* paid = nullptr;     // it: one group in the middle, the chip fitted to "+5"

  private:
    bool wired_ = false;
};

}  // namespace slotwise
