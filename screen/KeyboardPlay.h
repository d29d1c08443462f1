#pragma once

#include <cstdint>
#include <utility>

#include "engine/Input.h"
#include "engine/Object.h"

namespace slotwise {

class BtnInside;
class GameScene;

// The game screen played with the keyboard, while no dialog lies over the board. Every key
// acts through a tap, so the input gate, the cell sound and a sequence button's delay hold as
// for a finger:
//   arrows          move the focus between the open cells (over blocked ones)
//   Return, Space   tap the focused cell: it selects a slot through it, and at a crossing a
//                   second tap takes the other slot, as it does for a finger; with an answer
//                   focused, tap that answer instead
//   Tab, Shift+Tab  step through the free answers of the selected slot's length, scrolling the
//                   panel to show each
//   Backspace, Delete  tap the HUD's delete: the selected slot's answer comes off the board
// The first key shows the focus on the selected slot's first cell (else the board's first open
// cell) before it moves.
class KeyboardPlay : public engine::Component {
  public:
    bool OnKey(const engine::KeyPress& key) override;
    // A dialog that opens over the board takes the ring off the board; the focus comes back
    // where it was at the next key after it closes.
    void OnUpdate(float dt) override;
    // Set by the screen's layout: the game screen the keys play.
    void SetScene(engine::ComponentRef<GameScene> scene) { scene_ = std::move(scene); }

  private:
    bool OwnsKeys();
    void FocusCell(int32_t row, int32_t col);
    bool FocusStart();
    void MoveFocus(int32_t dRow, int32_t dCol);
    void StepAnswer(bool backwards);
    BtnInside* FocusedAnswer() const;

    int32_t row_ = -1;
    int32_t col_ = -1;
    engine::ObjectRef answer_;
    engine::ComponentRef<GameScene> scene_;
};

}  // namespace slotwise
