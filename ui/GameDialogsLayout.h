#pragma once

namespace slotwise {

namespace engine {
class Engine;
class Object;
}  // namespace engine

// The game screen's dialog layers, built hidden (ui/GameDialogsLayout.cpp); the HUD builds each
// the first time something asks for it.
engine::Object& BuildAlert(engine::Engine& e);
engine::Object& BuildAlert2(engine::Engine& e);
engine::Object& BuildSuccess(engine::Engine& e);
engine::Object& BuildSettingsPanel(engine::Engine& e);

}  // namespace slotwise
