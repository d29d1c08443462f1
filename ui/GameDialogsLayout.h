#pragma once

namespace slotwise {

namespace engine {
class Engine;
class Object;
}  // namespace engine

class Alert2;
class GameFace;
class Success;

// The game screen's dialog layers, built hidden (ui/GameDialogsLayout.cpp); the HUD builds each
// the first time something asks for it. Each dialog is handed the game screen the HUD stands
// over (face.scene), and the settings panel the HUD itself.
engine::Object& BuildAlert(engine::Engine& e, GameFace& face);
engine::Object& BuildAlert2(engine::Engine& e, GameFace& face);
engine::Object& BuildSuccess(engine::Engine& e);
engine::Object& BuildSettingsPanel(engine::Engine& e, GameFace& face);
// Sizes the two-button dialog to the text it shows now.
void FitChoiceDialog(engine::Engine& e, Alert2& alert);
// Fits the level-complete dialog's chip of what the level paid to its text.
void FitPaidChip(engine::Engine& e, Success& success);
// Gives the HUD's four dialog layers these builders.
void SetDialogBuilders(engine::Engine& e, GameFace& face);

}  // namespace slotwise
