#pragma once

// A minimal dialog of the game screen, to copy when adding one (docs/DEVELOPING.md): a text and
// an OK button on a dialog layer. While it is shown it holds the game screen's input gate under
// its own name, so taps do not reach the board; its button gives the hold back. Its suite
// (example_dialog_test.cpp) builds it on the real game screen, so it keeps compiling and working
// as the game changes.

#include <string>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "progress/Common.h"
#include "progress/GameNames.h"
#include "screen/GameScene.h"
#include "ui/UiKit.h"

namespace slotwise {

// The name it holds the gate under. A dialog of the game adds its own to gate_holds
// (screen/InputGate.h), with who releases it.
inline constexpr std::string_view EXAMPLE_DIALOG_HOLD = "example dialog";

class ExampleDialog : public engine::Component {
  public:
    // Shows the dialog with the text and keeps taps off the board until OK.
    void Open(const std::string& text) {
        txtContent->SetText(text);
        if (GameScene* screen = scene.Get()) {
            screen->HoldInput(EXAMPLE_DIALOG_HOLD);
        }
        layer->SetShown(true);
    }

    void OnStart() override {
        if (wired_) {
            return;
        }
        wired_ = true;
        btnOk->AddClickListener([this] { BtnOkClick(); });
    }

    // Clicks at once and closes a moment later, as every button of the game acts after its tap.
    void BtnOkClick() {
        Common::ClickSound();
        Owner().After(delays::MESSAGE_CLOSE, [this] {
            if (GameScene* screen = scene.Get()) {
                screen->ReleaseInput(EXAMPLE_DIALOG_HOLD);
            }
            layer->SetShown(false);
        });
    }

    // Set by AddExampleDialog. Raw pointers: the objects belong to the scene and live as long
    // as this component, which sits on the layer.
    engine::Object* layer = nullptr;
    engine::Label* txtContent = nullptr;
    engine::Button* btnOk = nullptr;
    // The game screen it stands over, handed in by whoever builds it (the HUD's dialogs get the
    // HUD's, in SetDialogBuilders); it reads empty once the screen is gone.
    engine::ComponentRef<GameScene> scene;

  private:
    bool wired_ = false;
};

// Builds the dialog, hidden, on the layer order the game screen's dialogs share: over the
// screen's own canvas, under the level-complete dialog, the banner and full-screen ads.
inline ExampleDialog& AddExampleDialog(engine::Engine& e, engine::ComponentRef<GameScene> scene) {
    engine::Object* panel = nullptr;
    engine::Object& layer =
        AddDialogLayer(e, "exampleDialog", layers::DIALOG, engine::Vec2{560.0f, 360.0f},
                       "images/dialog_message.png", panel);
    auto& dialog = layer.Add<ExampleDialog>();
    dialog.layer = &layer;
    dialog.scene = std::move(scene);
    dialog.txtContent = &AddBoxLabel(e, *panel, "txtExampleContent", "", engine::Vec2{0.5f, 0.5f},
                                     engine::Vec2{0.0f, 40.0f}, engine::Vec2{480.0f, 140.0f}, 36.0f,
                                     ui_colors::DIALOG_TEXT);
    dialog.btnOk = &AddTextButton(e, *panel, "btnExampleOk", "OK", engine::Vec2{0.5f, 0.0f},
                                  engine::Vec2{0.0f, 72.0f}, engine::Vec2{240.0f, 92.0f},
                                  ButtonStyle::Primary);
    return dialog;
}

}  // namespace slotwise
