#pragma once

namespace slotwise {

namespace engine {
class Engine;
class Object;
}  // namespace engine

class GameFace;

// Parts of the game screen's HUD made after its top bar (ui/GameHudLayout.cpp), each handed to
// the HUD (face.coinChip, face.guide).
void BuildCoinChip(engine::Engine& e, engine::Object& mainCanvas, GameFace& face);
void BuildGuide(engine::Engine& e, engine::Object& mainCanvas, GameFace& face);

}  // namespace slotwise
