// The game screen's section of the state dump: what a test needs to assert about the board,
// the puzzle and the panel.
#include "engine/Engine.h"
#include "progress/Common.h"
#include "screen/FrameSetup.h"
#include "screen/GameScene.h"

namespace slotwise {

namespace {

// Dumps a grid as an array of rows, so a reader indexes it by row, then column. Starting from
// explicit arrays makes a grid without rows come out as an empty array, not as null.
template <typename T>
nlohmann::json GridJson(const Grid<T>& grid) {
    nlohmann::json rows = nlohmann::json::array();
    for (int32_t r = 0; r < grid.Rows(); ++r) {
        nlohmann::json row = nlohmann::json::array();
        for (int32_t c = 0; c < grid.Cols(); ++c) {
            row.push_back(grid.At(r, c));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

nlohmann::json RectJson(const RectF& rect) {
    return {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}};
}

}  // namespace

// Only reads. The puzzle's own fields come first, then what the cell views and panel buttons show,
// so a test can compare the model with the display.
nlohmann::json GameScene::DumpState() const {
    const Puzzle& p = puzzle;
    nlohmann::json out;
    out["rowCount"] = p.rowCount;
    out["colCount"] = p.colCount;
    out["solutionGrid"] = GridJson(p.solutionGrid);
    out["openGrid"] = GridJson(p.openGrid);
    out["revealGrid"] = GridJson(p.revealGrid);
    nlohmann::json slots = nlohmann::json::array();
    for (const Slot& slot : p.slots) {
        nlohmann::json cells = nlohmann::json::array();
        for (const CellCoord& cell : slot.cells) {
            // Two integers in braces become an array, as an object would need string keys: the
            // cell at row 2, column 5 is dumped as [2, 5].
            cells.push_back({cell.row, cell.col});
        }
        slots.push_back({{"cells", cells}, {"answer", slot.answer}, {"placed", slot.placed}});
    }
    out["slots"] = std::move(slots);
    out["selectedSlot"] = p.selectedSlot;
    out["currLength"] = p.currLength;
    out["fitCount"] = p.fitCount;
    out["touchAllowed"] = p.touchAllowed;
    // The names of the holders in the order taken, with a name repeated if it has two holds; empty
    // while the gate is open.
    out["gateHolds"] = gate_.Holders();
    out["bannerAllowed"] = bannerAllowed;
    out["bannerShown"] = BannerShown();
    out["levelError"] = levelError_;

    // Shown text of every cell; null for a blocked cell (it has no view). And how many cells show
    // their text in the hint colour.
    nlohmann::json texts = nlohmann::json::array();
    int hinted = 0;
    for (int32_t r = 0; r < cellObjects.Rows(); ++r) {
        nlohmann::json row = nlohmann::json::array();
        for (int32_t c = 0; c < cellObjects.Cols(); ++c) {
            engine::Object* view = CellView(r, c);
            const auto* label = view != nullptr ? view->FindInTree<engine::WorldLabel>() : nullptr;
            // An empty string means a cell whose label shows nothing, while null means there is no
            // label to read. Tests can tell an unfilled cell from a blocked one by this.
            row.push_back(label != nullptr ? nlohmann::json(label->Text()) : nlohmann::json());
            // A label without text is left out even if it has the hint colour, since nothing is
            // seen in that colour.
            if (label != nullptr && !label->Text().empty() && label->Color() == Common::hintColor) {
                ++hinted;
            }
        }
        texts.push_back(std::move(row));
    }
    out["cellTexts"] = std::move(texts);
    out["hintedCells"] = hinted;

    out["boardTopY"] = boardTopY;
    out["leftoverY"] = leftoverY;
    out["boardRect"] = RectJson(boardRect);
    out["cellSize"] = cellSize;
    nlohmann::json centres = nlohmann::json::array();
    for (int32_t r = 0; r < cellScreenPositions_.Rows(); ++r) {
        nlohmann::json row = nlohmann::json::array();
        for (int32_t c = 0; c < cellScreenPositions_.Cols(); ++c) {
            // Read from the stored grid without asking for a view, so cells that have no view are
            // listed as well.
            const engine::Vec2 at = cellScreenPositions_.At(r, c);
            row.push_back({at.x, at.y});
        }
        centres.push_back(std::move(row));
    }
    out["cellCentres"] = std::move(centres);

    nlohmann::json panel;
    nlohmann::json frames = nlohmann::json::array();
    for (FrameSetup* frame : Frames()) {
        nlohmann::json buttons = nlohmann::json::array();
        for (BtnInside* btn : frame->btnLst) {
            // Empty entries are dropped, so places can shift: for a list of A, null, B the dump
            // has B at index 1, not 2.
            if (btn == nullptr) {
                continue;
            }
            buttons.push_back({{"text", btn->GetTxtStr()},
                               {"shown", btn->IsShown()},
                               {"detected", btn->GetDetectedState()},
                               {"dash", btn->DashShown()}});
        }
        frames.push_back({{"length", frame->GetLength()},
                          {"num", frame->GetNum()},
                          {"buttons", std::move(buttons)}});
    }
    panel["frames"] = std::move(frames);
    // Stays 0 when the panel or its scroll view is missing, so a 0 alone does not show that the
    // panel is at that end.
    float scrollbar = 0.0f;
    if (engine::Object* view = layout_.scrView.Get()) {
        if (auto* scroll = view->Get<engine::ScrollView>()) {
            scrollbar = scroll->ScrollbarValue();
        }
    }
    panel["scrollbar"] = scrollbar;
    out["panel"] = std::move(panel);
    return out;
}

}  // namespace slotwise
