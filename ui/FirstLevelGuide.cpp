#include "ui/FirstLevelGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "progress/Common.h"
#include "screen/FrameSetup.h"
#include "screen/GameScene.h"
#include "ui/GameFace.h"

namespace slotwise {

namespace {

// The ring stands this many interface units clear of a cell; around an answer it keeps to the
// answer's row, so that the card's length caption above stays in sight.
constexpr float RING_MARGIN = 10.0f;
constexpr engine::Vec2 ANSWER_RING_MARGIN{6.0f, 1.0f};
// Between the bubble and the board's frame or the lower bar.
constexpr float BUBBLE_GAP = 6.0f;

}  // namespace

bool FirstLevelGuide::StartIfDue() {
    const GameScene* screen = scene.Get();
    if (root == nullptr || screen == nullptr || !screen->LevelErrorText().empty() ||
        Common::GetInt(Common::KEY_GUIDE_SHOWN) != 0 ||
        Common::GetInt(Common::KEY_CURR_PACK) != 0 || Common::GetCurrLevel() != 0 ||
        screen->GetPuzzle().fitCount != 0 || screen->GetPuzzle().slots.empty()) {
        return false;
    }
    Resume(Step::Cell, 0.0f);
    return true;
}

void FirstLevelGuide::Resume(Step step, float stepTime) {
    if (root == nullptr || step == Step::Off) {
        return;
    }
    if (!wired_ && btnSkip != nullptr) {
        wired_ = true;
        btnSkip->AddClickListener([this] { Skip(); });
    }
    root->SetShown(true);
    Enter(step);
    stepTime_ = stepTime;
}

void FirstLevelGuide::Skip() {
    if (step_ == Step::Off) {
        return;
    }
    Common::ClickSound();
    Finish();
}

void FirstLevelGuide::Finish() {
    // Seen through or skipped, it is not shown again; a guide left half-way comes back the next
    // time the level opens.
    Common::SetInt(Common::KEY_GUIDE_SHOWN, 1);
    step_ = Step::Off;
    if (root != nullptr) {
        root->SetShown(false);
    }
}

void FirstLevelGuide::Enter(Step step) {
    step_ = step;
    stepTime_ = 0.0f;
    if (txtGuide != nullptr) {
        txtGuide->SetText(step == Step::Cell     ? "TAP A CELL ON THE BOARD"
                          : step == Step::Answer ? "NOW TAP ITS ANSWER ABOVE"
                                                 : "WELL DONE! NOW FILL THEM ALL");
    }
    if (ring != nullptr) {
        ring->SetShown(step != Step::Done);
    }
    PlaceBubble();
}

void FirstLevelGuide::RingAround(const engine::Rect& box, engine::Vec2 margin) {
    engine::Engine& e = GetEngine();
    const float unit = e.UiScale();
    if (ring == nullptr || ring->Ui() == nullptr || unit <= 0.0f) {
        return;
    }
    const engine::Vec2 centre{(box.x + box.width * 0.5f) / unit,
                              (box.y + box.height * 0.5f) / unit};
    const engine::Vec2 size{box.width / unit + 2.0f * margin.x,
                            box.height / unit + 2.0f * margin.y};
    if (ring->Ui()->Offset() != centre) {
        ring->Ui()->SetOffset(centre);
    }
    if (ring->Ui()->SizeDelta() != size) {
        ring->Ui()->SetSize(size);
    }
}

void FirstLevelGuide::PlaceBubble() {
    engine::Engine& e = GetEngine();
    const GameScene* screen = scene.Get();
    const GameFace* hud = face.Get();
    const float unit = e.UiScale();
    if (bubble == nullptr || bubble->Ui() == nullptr || screen == nullptr || unit <= 0.0f) {
        return;
    }
    // In the middle of the room between the board's frame and the lower bar where it holds the
    // bubble; else between the cells and the bar, over the frame's margin; else just above the
    // bar.
    const float half = bubble->Ui()->SizeDelta().y * 0.5f * bubble->Scale().y;
    const float cellsBottom = screen->boardRect.y / unit;
    const float frameBottom = (screen->boardRect.y - 0.3f * screen->cellSize) / unit;
    // With the bar at the top or beside the board, the room below the board ends at the
    // banner.
    float barTop = hud != nullptr ? hud->BarFloorPixels() / unit : 0.0f;
    if (hud != nullptr && hud->bottomBar != nullptr && hud->bottomBar->Ui() != nullptr &&
        !hud->BarAtTop() && !hud->BarInColumn()) {
        const engine::Rect bar = hud->bottomBar->Ui()->ScreenRect();
        barTop = (bar.y + bar.height) / unit;
    }
    const float need = 2.0f * (half + BUBBLE_GAP);
    float y = barTop + BUBBLE_GAP + half;
    if (frameBottom - barTop >= need) {
        y = (frameBottom + barTop) * 0.5f;
    } else if (cellsBottom - barTop >= need) {
        y = (cellsBottom + barTop) * 0.5f;
    }
    bubble->Ui()->SetOffset(engine::Vec2{static_cast<float>(e.ScreenWidth()) * 0.5f / unit, y});
}

void FirstLevelGuide::OnUpdate(float dt) {
    if (step_ == Step::Off) {
        return;
    }
    stepTime_ += dt;
    const GameScene* screen = scene.Get();
    if (screen == nullptr) {
        return;
    }
    const Puzzle& puzzle = screen->GetPuzzle();
    // Where the player is: a placed answer ends the guide's taps, a picked slot leads to its
    // answer, and a slot let go leads back to the cells.
    if (step_ != Step::Done && puzzle.fitCount > 0) {
        Enter(Step::Done);
    } else if (step_ == Step::Cell && puzzle.selectedSlot >= 0) {
        Enter(Step::Answer);
    } else if (step_ == Step::Answer && puzzle.selectedSlot < 0) {
        Enter(Step::Cell);
    }
    if (step_ == Step::Done) {
        if (stepTime_ >= DONE_SECONDS) {
            Finish();
        }
        return;
    }
    const float cellPixels = screen->cellSize * Common::CELL_R;
    if (step_ == Step::Cell) {
        // The first cell of the first slot that still waits for its digit.
        const Slot& slot = puzzle.slots.front();
        for (const CellCoord& cell : slot.cells) {
            if (puzzle.revealGrid.At(cell.row, cell.col) == 1) {
                continue;
            }
            if (const std::optional<engine::Vec2> at =
                    screen->CellScreenCentre(cell.row, cell.col)) {
                RingAround(engine::Rect{at->x - cellPixels * 0.5f, at->y - cellPixels * 0.5f,
                                        cellPixels, cellPixels},
                           engine::Vec2{RING_MARGIN, RING_MARGIN});
            }
            break;
        }
    } else if (puzzle.selectedSlot >= 0 &&
               static_cast<size_t>(puzzle.selectedSlot) < puzzle.slots.size()) {
        const std::string& answer = puzzle.slots[static_cast<size_t>(puzzle.selectedSlot)].answer;
        for (FrameSetup* frame : screen->Frames()) {
            for (BtnInside* btn : frame->btnLst) {
                if (btn != nullptr && btn->IsShown() && !btn->GetDetectedState() &&
                    btn->GetTxtStr() == answer && btn->Owner().Ui() != nullptr) {
                    RingAround(btn->Owner().Ui()->ScreenRect(), ANSWER_RING_MARGIN);
                }
            }
        }
    }
}

}  // namespace slotwise
