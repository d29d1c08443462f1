#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"
#include "progress/Common.h"

namespace slotwise {

class GameScene;

// The two-button dialog: a title, a text, close and OK. Its kind, set each time it opens, says
// what OK does: reveal a cell for coins, offer a rewarded video, or only give input back.
class Alert2 : public engine::Component {
  public:
    void OnStart() override;

    // Sets the text of one of the dialog's labels (txtTitle or txtContent).
    void SetTxt(engine::Label* label, const std::string& text);
    void SetOption(Common::AlertKind kind) { option = kind; }
    // Click; 0.2 s later input comes back, the banner shows where allowed and the dialog hides.
    void BtnCloseClick();
    // Click; 0.2 s later the action of the dialog's kind, then the dialog hides.
    void BtnOkClick();

    // Set by the layout.
    engine::Button* btnClose = nullptr;
    engine::Button* btnOk = nullptr;
    engine::Label* txtTitle = nullptr;
    engine::Label* txtContent = nullptr;
    engine::Object* panel = nullptr;  // sized to its text as it opens
    Common::AlertKind option = Common::AlertKind::Hint;
    engine::ComponentRef<GameScene> scene;  // the game screen it stands over

  private:
    bool wired_ = false;
};

}  // namespace slotwise
