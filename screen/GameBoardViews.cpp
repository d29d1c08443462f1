// The game screen's board: the cells' layout and the views the rules write to.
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

// ---- Board layout and cell views --------------------------------------------------------------

Grid<engine::Vec2> GameScene::ComputeCellPositions(int32_t rows, int32_t cols, float top) {
    // Besides returning the world positions, this refreshes cellSize, leftoverY and the pixel
    // centres that CellScreenCentre hands out, so calling it again replaces the whole layout.
    engine::Engine& e = GetEngine();
    CellLayout layout = ComputeCellLayout(static_cast<float>(e.ScreenWidth()),
                                          static_cast<float>(e.ScreenHeight()), rows, cols, top);
    cellSize = layout.cellSize;
    leftoverY = layout.leftoverY;
    Grid<engine::Vec2> world(rows, cols);
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < cols; ++c) {
            world.At(r, c) = e.MainCamera().ScreenToWorld(layout.centres.At(r, c));
        }
    }
    // Moved only after the loop, which still reads the centres to turn them into world positions.
    cellScreenPositions_ = std::move(layout.centres);
    return world;
}

// Needs cellPositions, cellSize and boardShiftX_ settled beforehand; with no cells there is no
// board to frame and the result is null.
engine::Object* GameScene::CreateBoardBackground() {
    if (cellPositions.Empty()) {
        return nullptr;
    }
    engine::Engine& e = GetEngine();
    const engine::Camera& camera = e.MainCamera();
    // Three corner cells give the grid's extent in pixels: the first cell, the end of the first
    // row and the start of the last. The puzzle's row and column counts must therefore match
    // cellPositions.
    const engine::Vec2 a = camera.WorldToScreen(cellPositions.At(0, 0));
    const engine::Vec2 b = camera.WorldToScreen(cellPositions.At(0, puzzle.colCount - 1));
    const engine::Vec2 c = camera.WorldToScreen(cellPositions.At(puzzle.rowCount - 1, 0));
    BoardFrame frame = ComputeBoardFrame(static_cast<float>(e.ScreenWidth()), cellSize, a, b, c);
    // Beside a column of the lower bar the board stands moved across with its cells.
    frame.centre.x += boardShiftX_;
    frame.boardRect.x += boardShiftX_;
    engine::Object& bg = e.Instantiate(layout_.bgPrefab, camera.ScreenToWorld(frame.centre));
    if (engine::Sprite* sprite = bg.Get<engine::Sprite>()) {
        sprite->SetSortOrder(Common::Z_ORDER - 2);
        // The picture is painted at the size it is drawn at, so its corners stay round.
        if (engine::TextureRef art = BoardArt(e, frame, cellSize)) {
            sprite->SetTexture(std::move(art));
        }
        // Measured after the texture is set, so the scale suits whichever picture the sprite ends
        // up with, the prefab's own if BoardArt gave none. A picture 450 pixels wide to be drawn
        // 900 wide gets a scale of 2; a zero size would divide by zero and is left unscaled.
        const int w = sprite->PixelWidth();
        const int h = sprite->PixelHeight();
        if (w > 0 && h > 0) {
            bg.SetScale(engine::Vec2{frame.drawnWidth / static_cast<float>(w),
                                     frame.drawnHeight / static_cast<float>(h)});
        }
    }
    bg.SetName("underground");
    // Kept in screen pixels, shift included; ShowPackDone centres and sizes its text by it.
    boardRect = frame.boardRect;
    return &bg;
}

// Takes the view itself rather than a row and column, and searches only under its first child,
// where SetCellText searches the whole view.
void GameScene::SetCellLabel(engine::Object& view, const std::string& text) {
    if (view.Children().empty()) {
        return;
    }
    if (auto* label = view.Children().front()->FindInTree<engine::WorldLabel>()) {
        label->SetText(text);
    }
}

// Null means the whole board, row by row, while an empty list gives no cells. A given list keeps
// its order, which PlaceOrRefuse relies on to pop digits in along the slot. Cells lacking a view
// or a position are dropped, so the result can be shorter than the list.
std::vector<BoardMotion::Cell> GameScene::MotionCells(const std::vector<CellCoord>* cells) const {
    std::vector<BoardMotion::Cell> out;
    auto add = [this, &out](int32_t r, int32_t c) {
        if (engine::Object* view = CellView(r, c);
            view != nullptr && cellPositions.Contains(r, c)) {
            out.push_back(BoardMotion::Cell{view->Ref(), cellPositions.At(r, c), r, c});
        }
    };
    if (cells != nullptr) {
        for (const CellCoord& cell : *cells) {
            add(cell.row, cell.col);
        }
        return out;
    }
    for (int32_t r = 0; r < cellObjects.Rows(); ++r) {
        for (int32_t c = 0; c < cellObjects.Cols(); ++c) {
            add(r, c);
        }
    }
    return out;
}

// Null covers both a cell off the grid and a reference that no longer yields an object, so callers
// need just one check.
engine::Object* GameScene::CellView(int32_t row, int32_t col) const {
    if (!cellObjects.Contains(row, col)) {
        return nullptr;
    }
    return cellObjects.At(row, col).Get();
}

std::optional<engine::Vec2> GameScene::CellScreenCentre(int32_t row, int32_t col) const {
    if (!cellScreenPositions_.Contains(row, col)) {
        return std::nullopt;
    }
    return cellScreenPositions_.At(row, col);
}

void GameScene::SetCellText(int32_t row, int32_t col, const std::string& text) {
    if (engine::Object* view = CellView(row, col)) {
        if (auto* label = view->FindInTree<engine::WorldLabel>()) {
            label->SetText(text);
        }
    }
}

// A missing view or label reads as empty text, the same as a blank cell. Lower case lets
// DisagreeingCells compare it with a sequence it lowers the same way.
std::string GameScene::ReadCellText(int32_t row, int32_t col) const {
    engine::Object* view = CellView(row, col);
    const auto* label = view != nullptr ? view->FindInTree<engine::WorldLabel>() : nullptr;
    if (label == nullptr) {
        return std::string();
    }
    std::string text = label->Text();
    for (char& ch : text) {
        // The cast to unsigned char matters: tolower is undefined for negative values other than
        // EOF.
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return text;
}

void GameScene::SetCellTextColor(int32_t row, int32_t col, Rgba color) {
    if (engine::Object* view = CellView(row, col)) {
        if (auto* label = view->FindInTree<engine::WorldLabel>()) {
            label->SetColor(color);
        }
    }
}

void GameScene::SetCellSprite(int32_t row, int32_t col, const engine::Template& look) {
    if (engine::Object* view = CellView(row, col)) {
        if (auto* sprite = view->Get<engine::Sprite>()) {
            sprite->SetTexture(look.SpriteTexture());
        }
    }
}

// Restyles every cell of the slot. A cell shared by two slots keeps the look of the later call, so
// when the selection moves, the old slot has to be reset before the new one is marked.
void GameScene::SetSlotSprite(int32_t slot, CellLook look) {
    if (slot < 0 || static_cast<size_t>(slot) >= puzzle.slots.size()) {
        return;
    }
    const engine::Template& recipe =
        look == CellLook::Selected ? layout_.cellTouchPrefab : layout_.cellPrefab;
    for (const CellCoord& cell : puzzle.slots[static_cast<size_t>(slot)].cells) {
        SetCellSprite(cell.row, cell.col, recipe);
    }
}

void GameScene::PulseCell(int32_t row, int32_t col, float seconds) {
    // Only a hint's reveal pulses a cell: it chimes.
    Common::HintSound();
    // The target comes from cellScale, not the view's present scale, so repeated pulses don't add
    // up: 0.8 always aims for 0.88.
    if (engine::Object* view = CellView(row, col)) {
        engine::TweenScale(*view, cellScale * 1.1f, seconds, true);
    }
}

}  // namespace slotwise
