#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"

namespace slotwise {

class GameScene;

// The message dialog: one text and a close button. Closing gives input back and deselects.
class Alert : public engine::Component {
  public:
    void OnStart() override;

    void SetTxtContent(const std::string& text);
    void BtnCloseClick();

    // Set by the layout.
    engine::Button* btnClose = nullptr;
    engine::Label* txtContent = nullptr;
    engine::Object* layer = nullptr;        // the dialog's layer, hidden on close
    engine::Object* panel = nullptr;        // the dialog itself, placed where it opens
    engine::ComponentRef<GameScene> scene;  // the game screen it stands over

  private:
    bool wired_ = false;
};

}  // namespace slotwise
