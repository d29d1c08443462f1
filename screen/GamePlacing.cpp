// The game screen's placing and refusing of answers, and the level-complete flow: the board's
// motion and sounds, the message of a refused answer, the celebration and the dialog.
#include "screen/GameScene.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>
#include "ads/BannerAds.h"
#include "ads/sdk/Analytics.h"
#include "core/LevelFile.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "progress/Common.h"
#include "progress/GameNames.h"
#include "screen/BoardArt.h"
#include "screen/FrameSetup.h"
#include "screen/GameRelayout.h"

namespace slotwise {

namespace {

// The buzz of a refused answer comes after the tap's own chime has begun.
constexpr double REFUSED_SOUND_DELAY = 0.1;
// The vibration pulses of a placed answer and of a refused one, in milliseconds.
constexpr int PLACED_PULSE_MS = 18;
constexpr int REFUSED_PULSE_MS = 60;

}  // namespace

// ---- Timers and the level-complete flow -------------------------------------------------------

void GameScene::CompleteLevelAfter(double seconds) {
    // The gate stays closed for good: the placement that completed the level keeps its hold.
    if (!gate_.Pass(gate_holds::ANSWER, gate_holds::LEVEL_COMPLETE)) {
        gate_.Take(gate_holds::LEVEL_COMPLETE);
    }
    SyncGate();
    Owner().After(seconds, [this] { CompleteLevel(); });
    // The board celebrates while the dialog waits; the last level of a pack more grandly.
    const int32_t pack = Common::GetInt(Common::KEY_CURR_PACK);
    const int32_t level = Common::GetCurrLevel();
    const bool packDone = Common::IsPlayableLevel(pack, level) &&
                          level + 1 >= Common::maxLevels[static_cast<size_t>(pack)];
    motion_.Celebrate(MotionCells(nullptr), GetEngine(), packDone);
    if (packDone) {
        Common::PackDoneSound();
        ShowPackDone();
    } else {
        Common::LevelDoneSound();
    }
}

void GameScene::PlaceOrRefuse(SequenceButton& button) {
    touched_ = button.GetTxtStr();
    const int32_t slot = puzzle.selectedSlot;
    if (slot < 0 || static_cast<size_t>(slot) >= puzzle.slots.size()) {
        puzzle.TxtTouch(button);
        return;
    }
    const Slot& target = puzzle.slots[static_cast<size_t>(slot)];
    const std::vector<CellCoord> cells = target.cells;
    std::vector<std::string> before;
    for (const CellCoord& cell : cells) {
        before.push_back(ReadCellText(cell.row, cell.col));
    }
    const std::string placedBefore = target.placed;
    puzzle.TxtTouch(button);
    if (puzzle.slots[static_cast<size_t>(slot)].placed == placedBefore) {
        // Refused: its message keeps the button in view.
        const auto* refused = dynamic_cast<const engine::Component*>(&button);
        refusedButton_ = refused != nullptr ? refused->Owner().Ref() : engine::ObjectRef();
        return;
    }
    // A short pulse in the hand, where the phone can; the digits it wrote pop in, in the slot's
    // order; the whole slot then glows once.
    Common::Pulse(PLACED_PULSE_MS);
    std::vector<CellCoord> written;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (ReadCellText(cells[i].row, cells[i].col) != before[i]) {
            written.push_back(cells[i]);
        }
    }
    motion_.Place(MotionCells(&written),
                  motion_.Celebrating() ? std::vector<BoardMotion::Cell>() : MotionCells(&cells));
}

std::vector<CellCoord> GameScene::DisagreeingCells(const std::string& sequence) const {
    std::vector<CellCoord> out;
    const int32_t slot = puzzle.selectedSlot;
    if (slot < 0 || static_cast<size_t>(slot) >= puzzle.slots.size()) {
        return out;
    }
    const std::vector<CellCoord>& cells = puzzle.slots[static_cast<size_t>(slot)].cells;
    if (cells.size() != sequence.size()) {
        return out;  // another length: no one cell is to blame
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        const std::string shown = ReadCellText(cells[i].row, cells[i].col);
        const auto digit = static_cast<char>(std::tolower(static_cast<unsigned char>(sequence[i])));
        if (!shown.empty() && shown != std::string(1, digit)) {
            out.push_back(cells[i]);
        }
    }
    return out;
}

GameScene::RefusalView GameScene::RefusalOnScreen() const {
    RefusalView view;
    if (const engine::Object* button = refusedButton_.Get();
        button != nullptr && button->IsShownInTree() && button->Ui() != nullptr) {
        view.answer = const_cast<engine::Object*>(button)->Ui()->ScreenRect();
    }
    const auto cellRect = [this](const CellCoord& cell) -> std::optional<engine::Rect> {
        const std::optional<engine::Vec2> centre = CellScreenCentre(cell.row, cell.col);
        if (!centre) {
            return std::nullopt;
        }
        const float half = cellSize * 0.5f;
        return engine::Rect{centre->x - half, centre->y - half, cellSize, cellSize};
    };
    for (const CellCoord& cell : DisagreeingCells(touched_)) {
        if (const std::optional<engine::Rect> rect = cellRect(cell)) {
            view.marks.push_back(*rect);
        }
    }
    const int32_t slot = puzzle.selectedSlot;
    if (slot >= 0 && static_cast<size_t>(slot) < puzzle.slots.size()) {
        for (const CellCoord& cell : puzzle.slots[static_cast<size_t>(slot)].cells) {
            if (const std::optional<engine::Rect> rect = cellRect(cell)) {
                view.slot.push_back(*rect);
            }
        }
    }
    return view;
}

void GameScene::ShowPackDone() {
    engine::Engine& e = GetEngine();
    const engine::Vec2 centre{boardRect.x + boardRect.width * 0.5f,
                              boardRect.y + boardRect.height * 0.5f};
    engine::Object& text = e.CreateObject("txtPackDone");
    auto& label = text.Add<engine::WorldLabel>();
    label.SetText("PACK COMPLETE!");
    label.SetColor(Rgba{255, 214, 102, 255});
    label.SetSize(std::clamp(boardRect.width / 9.0f, 24.0f, 120.0f) / 100.0f);
    label.SetSortOrder(Common::Z_ORDER + 8);
    if (const auto* cell =
            CellView(0, 0) ? CellView(0, 0)->FindInTree<engine::WorldLabel>() : nullptr) {
        label.SetFont(cell->Font());
    }
    text.SetWorldPosition(e.MainCamera().ScreenToWorld(centre));
    packDoneText_ = text.Ref();
    motion_.PopBanner(label, label.Size() * 9.4f, e);
}

void GameScene::ShowAlertAfter(double seconds, const std::string& message) {
    // A refused answer shakes the selected slot until the message opens, and the cells where it
    // disagrees with the board stay marked while the message shows. Its buzz follows the tap's
    // own sound.
    // The refused answer's hold goes on until the message is closed.
    PassInput(gate_holds::ANSWER, gate_holds::MESSAGE);
    const int32_t slot = puzzle.selectedSlot;
    if (slot >= 0 && static_cast<size_t>(slot) < puzzle.slots.size()) {
        motion_.Shake(MotionCells(&puzzle.slots[static_cast<size_t>(slot)].cells), seconds);
        const std::vector<CellCoord> disagreeing = DisagreeingCells(touched_);
        motion_.Mark(MotionCells(&disagreeing), GetEngine());
    }
    Owner().After(REFUSED_SOUND_DELAY, [] { Common::RefusedSound(); });
    Common::Pulse(REFUSED_PULSE_MS);
    Owner().After(seconds, [this, message] {
        if (GameHud* face = Hud()) {
            face->OpenAlertPanel(message);
        }
    });
}

void GameScene::ShowInterstitialAfter(double seconds) {
    Owner().After(seconds, [] { Common::ShowAds(); });
}

void GameScene::CompleteLevel() {
    // Marks the pack completed after its last level, moves the level pointer on and credits the
    // bonus, each saved at once.
    const std::optional<SolvedLevel> solved = Common::CompleteCurrentLevel();
    if (!solved) {
        Log(LogLevel::Error,
            "Level complete: the stored pack and level name no level; nothing stored");
        return;
    }
    const std::string text = "YOU'VE COMPLETED THE LEVEL " + Common::PlayerNumber(solved->level) +
                             " OF PACK " + Common::PlayerNumber(solved->pack) + ".";
    if (GameHud* face = Hud()) {
        face->ShowLevelComplete(text, Common::COIN_BONUS);
    }
    ShowInterstitialAfter(delays::INTERSTITIAL_AFTER_SUCCESS);
}

}  // namespace slotwise
