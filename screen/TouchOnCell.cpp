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
    GameScene* scene = GameScene::Inst.Get();
    if (scene == nullptr || !scene->GetTouchAllowedState()) {
        return;
    }
    Common::CellTouchSound();
    scene->TouchOnACell(Owner().Name());
}

}  // namespace slotwise
