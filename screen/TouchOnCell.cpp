/*
 * Turns a press on a cell into a tap on the game screen, which learns the cell from its object's
 * name. A press that is turned away makes no sound.
 */
#include "screen/TouchOnCell.h"

#include "engine/Engine.h"
#include "progress/Common.h"
#include "screen/GameScene.h"

namespace slotwise {

void TouchOnCell::OnPress(const engine::PressEvent& press) {
    (void)press;
    if (GetEngine().PointerOverUi()) {
        return;
    }
    GameScene* screen = scene.Get();
    if (screen == nullptr || !screen->GetTouchAllowedState()) {
        return;
    }
    Common::CellTouchSound();
    screen->TouchOnACell(Owner().Name());
}

}  // namespace slotwise
