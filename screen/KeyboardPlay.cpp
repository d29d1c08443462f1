/*
 * Plays the board from the keyboard: arrows move a focus over the cells, Tab steps through the
 * answers that fit the selected slot, and the activate keys tap what has the focus. The shared
 * state is the last focused cell in row_ and col_, and answer_, a handle to the chosen answer that
 * FocusCell clears. OnKey first asks OwnsKeys, and the helpers behind it rely on that, using the
 * scene without a check of their own. OnUpdate drops the focus once the board no longer owns the
 * keys.
 */
#include "screen/KeyboardPlay.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "screen/FrameSetup.h"
#include "screen/GameScene.h"

namespace slotwise {

namespace {

bool IsActivate(const engine::KeyPress& key) {
    return key.key == "Return" || key.key == "Space" || key.key == "Keypad Enter";
}

// The root layer an interface element is drawn in.
engine::Object* LayerOf(engine::Object* object) {
    // The climb does not stop at the first layer: each one found replaces the last, so the
    // outermost wins. Null when there is none.
    engine::Object* layer = nullptr;
    for (engine::Object* o = object; o != nullptr; o = o->Parent()) {
        if (o->Get<engine::Layer>() != nullptr) {
            layer = o;
        }
    }
    return layer;
}

// The answers a tap may place in the selected slot: shown, free and of its length, in panel
// order.
std::vector<BtnInside*> FreeAnswers(const GameScene& scene) {
    std::vector<BtnInside*> out;
    const Puzzle& p = scene.GetPuzzle();
    // Without a selected slot there is no length to match, so the list is empty and Tab does
    // nothing.
    if (p.selectedSlot < 0) {
        return out;
    }
    for (FrameSetup* frame : scene.Frames()) {
        if (frame == nullptr || frame->GetLength() != p.currLength) {
            continue;
        }
        for (BtnInside* btn : frame->btnLst) {
            // The button pointer is required here because OnKey dereferences it when the answer is
            // activated.
            if (btn != nullptr && btn->IsShown() && !btn->GetDetectedState() &&
                btn->button != nullptr) {
                out.push_back(btn);
            }
        }
    }
    return out;
}

}  // namespace

bool KeyboardPlay::OwnsKeys() {
    GameScene* scene = scene_.Get();
    if (scene == nullptr || !scene->LevelErrorText().empty() ||
        scene->ScrollViewObject() == nullptr) {
        return false;
    }
    // A dialog over the board has the keys: the engine steps through its buttons.
    return GetEngine().GetKeyboard().TopButtonLayer() == LayerOf(scene->ScrollViewObject());
}

void KeyboardPlay::FocusCell(int32_t row, int32_t col) {
    GameScene* scene = scene_.Get();
    engine::Object* view = scene != nullptr ? scene->CellView(row, col) : nullptr;
    // A cell without a view changes nothing, so row_ and col_ keep naming the last cell that could
    // be focused.
    if (view == nullptr) {
        return;
    }
    row_ = row;
    col_ = col;
    // Must be cleared, or the next arrow key would be taken as a return from the answers instead
    // of a move.
    answer_ = {};
    GetEngine().GetKeyboard().SetFocus(view);
}

bool KeyboardPlay::FocusStart() {
    GameScene* scene = scene_.Get();
    const Puzzle& p = scene->GetPuzzle();
    // Starts at the first cell of the selected slot, or else at the first cell with a view, row by
    // row. False means no cell has one.
    if (p.selectedSlot >= 0 && static_cast<size_t>(p.selectedSlot) < p.slots.size() &&
        !p.slots[static_cast<size_t>(p.selectedSlot)].cells.empty()) {
        const CellCoord cell = p.slots[static_cast<size_t>(p.selectedSlot)].cells.front();
        FocusCell(cell.row, cell.col);
        return true;
    }
    for (int32_t r = 0; r < p.rowCount; ++r) {
        for (int32_t c = 0; c < p.colCount; ++c) {
            if (scene->CellView(r, c) != nullptr) {
                FocusCell(r, c);
                return true;
            }
        }
    }
    return false;
}

void KeyboardPlay::MoveFocus(int32_t dRow, int32_t dCol) {
    GameScene* scene = scene_.Get();
    if (row_ < 0 || scene->CellView(row_, col_) == nullptr) {
        FocusStart();
        return;
    }
    const Puzzle& p = scene->GetPuzzle();
    // Cells without a view are stepped over: from column 1, with column 2 blocked, Right lands on
    // column 3.
    for (int32_t r = row_ + dRow, c = col_ + dCol;
         r >= 0 && c >= 0 && r < p.rowCount && c < p.colCount; r += dRow, c += dCol) {
        if (scene->CellView(r, c) != nullptr) {
            FocusCell(r, c);
            return;
        }
    }
    // The edge of the board: the focus stays, and shows again.
    FocusCell(row_, col_);
}

BtnInside* KeyboardPlay::FocusedAnswer() const {
    engine::Object* owner = answer_.Get();
    return owner != nullptr ? owner->Get<BtnInside>() : nullptr;
}

void KeyboardPlay::StepAnswer(bool backwards) {
    GameScene* scene = scene_.Get();
    // Gathered anew at each press, since placing or removing an answer changes which ones are
    // free.
    const std::vector<BtnInside*> answers = FreeAnswers(*scene);
    if (answers.empty()) {
        return;
    }
    const auto at = std::find(answers.begin(), answers.end(), FocusedAnswer());
    size_t next = 0;
    if (at != answers.end()) {
        const auto i = static_cast<size_t>(at - answers.begin());
        // Wraps at both ends: with three answers, back from 0 gives (0 + 3 - 1) % 3 = 2, and
        // forward from 2 gives 0. Adding the size first keeps the unsigned index from going below
        // zero.
        next = backwards ? (i + answers.size() - 1) % answers.size() : (i + 1) % answers.size();
    } else if (backwards) {
        next = answers.size() - 1;
    }
    BtnInside* btn = answers[next];
    answer_ = btn->Owner().Ref();
    // Scroll the panel just far enough to show the whole answer.
    engine::Object* viewObject = scene->ScrollViewObject();
    auto* scroll = viewObject->Get<engine::ScrollView>();
    engine::Object* content = scroll != nullptr ? scroll->Content() : nullptr;
    if (content != nullptr && content->Ui() != nullptr && btn->Owner().Ui() != nullptr) {
        const engine::Rect view = viewObject->Ui()->ScreenRect();
        const engine::Rect box = btn->Owner().Ui()->ScreenRect();
        const float units = content->Ui()->Size().x;
        // Converts screen pixels to the content's own units: content 2000 units wide drawn over
        // 1000 pixels gives 0.5, so a shift of 30 pixels scrolls by 60 units. A width of zero
        // gives 0, which skips the scroll.
        const float pixelsPerUnit = units > 0.0f ? content->Ui()->ScreenRect().width / units : 0.0f;
        const float margin = view.width * 0.04f;
        float shift = 0.0f;
        // For a view from 0 to 1000 the margin is 40. A box starting at -20 gives a shift of -60,
        // and one ending at 1070 gives 110; a box within the margins leaves the panel still.
        if (box.x < view.x + margin) {
            shift = box.x - (view.x + margin);
        } else if (box.x + box.width > view.x + view.width - margin) {
            shift = box.x + box.width - (view.x + view.width - margin);
        }
        if (shift != 0.0f && pixelsPerUnit > 0.0f) {
            scroll->ScrollBy(shift / pixelsPerUnit);
        }
    }
    GetEngine().GetKeyboard().SetFocus(&btn->Owner());
}

void KeyboardPlay::OnUpdate(float dt) {
    (void)dt;
    engine::Keyboard& keyboard = GetEngine().GetKeyboard();
    engine::Object* focus = keyboard.Focus();
    if (!keyboard.InUse() || focus == nullptr) {
        return;
    }
    GameScene* scene = scene_.Get();
    // Only a focus set from here is dropped; one on a dialog's button is left alone. The focus is
    // not null at this point, so an empty answer_ cannot match it.
    const bool ours = focus == answer_.Get() ||
                      (scene != nullptr && row_ >= 0 && focus == scene->CellView(row_, col_));
    if (ours && !OwnsKeys()) {
        keyboard.SetFocus(nullptr);
    }
}

bool KeyboardPlay::OnKey(const engine::KeyPress& key) {
    if (!OwnsKeys()) {
        return false;
    }
    GameScene* scene = scene_.Get();
    engine::Keyboard& keyboard = GetEngine().GetKeyboard();
    if (key.key == "Up" || key.key == "Down" || key.key == "Left" || key.key == "Right") {
        // With nothing focused, or coming from the answers, the first arrow press only brings the
        // focus back to the remembered cell; the next one moves it.
        const bool first = keyboard.Focus() == nullptr || answer_.Get() != nullptr;
        if (first && row_ >= 0 && scene->CellView(row_, col_) != nullptr) {
            FocusCell(row_, col_);  // back from the answers to where the board was left
            return true;
        }
        if (keyboard.Focus() == nullptr) {
            FocusStart();
            return true;
        }
        MoveFocus(key.key == "Up"     ? -1
                  : key.key == "Down" ? 1
                                      : 0,
                  key.key == "Left"    ? -1
                  : key.key == "Right" ? 1
                                       : 0);
        return true;
    }
    if (key.key == "Tab") {
        StepAnswer(key.shift);
        return true;
    }
    if (key.key == "Backspace" || key.key == "Delete") {
        // The HUD's delete takes the selected slot's answer back, as a tap on it does.
        engine::Object* del = GetEngine().FindShownObject("btnDelete");
        if (auto* button = del != nullptr ? del->Get<engine::Button>() : nullptr) {
            keyboard.TapButton(*button);
        }
        // The key counts as handled even when no delete button is shown.
        return true;
    }
    if (!IsActivate(key)) {
        return false;
    }
    // Both must agree, because answer_ can still name an answer after the focus has gone
    // elsewhere.
    if (BtnInside* btn = FocusedAnswer(); btn != nullptr && keyboard.Focus() == &btn->Owner()) {
        keyboard.TapButton(*btn->button);
        // The answer leaves the panel's free ones: the focus goes back to the board.
        answer_ = {};
        if (row_ >= 0 && scene->CellView(row_, col_) != nullptr) {
            keyboard.SetFocus(scene->CellView(row_, col_));
        }
        return true;
    }
    // With no usable focus, the press only shows where the focus is; it takes another to tap.
    if (keyboard.Focus() == nullptr || row_ < 0 || scene->CellView(row_, col_) == nullptr) {
        FocusStart();
        return true;
    }
    if (engine::Object* view = scene->CellView(row_, col_)) {
        // Taps the cell's place on the screen, so the selection follows the same rule as a pointer
        // tap, crossings included.
        keyboard.TapScreenPoint(GetEngine().MainCamera().WorldToScreen(view->WorldPosition()));
    }
    return true;
}

}  // namespace slotwise
