#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/SingleInstance.h"
#include "engine/Ui.h"

namespace slotwise {

// The game screen's heads-up display: the fit count, the pack and level label, and the dialog
// layers drawn over the board.
class GameFace : public engine::Component {
  public:
    static inline engine::SingleInstance<GameFace> Inst;

    void OnCreate() override;

    void SetTxtFitCount(const std::string& text);
    void SetTxtPackInfo(const std::string& text);
    // Shows the message dialog with the message, replacing what it showed before.
    void OpenAlertPanel(const std::string& message);
    // Shows why no board could be built, in place of the board.
    void ShowLevelError(const std::string& text);
    // The main canvas in interface units.
    float GetCanvasWidth() const;
    float GetCanvasHeight() const;

    // Set by the screen's layout.
    engine::Label* txtFitCount = nullptr;
    engine::Label* txtPackInfo = nullptr;
    engine::Label* txtLevelError = nullptr;
    engine::Object* mainCanvas = nullptr;
    engine::Object* alertCanvas = nullptr;    // holds an Alert
    engine::Object* alertCanvas2 = nullptr;   // the two-button dialog
    engine::Object* successCanvas = nullptr;  // holds a Success
};

}  // namespace slotwise
