// The game screen's lower bar of buttons: where it goes (a row below the board, a column beside
// it, or a band under the top bar) and how its buttons are laid out, as the board's frame, the
// banner and the screen allow.
#include <algorithm>
#include <cmath>

#include <algorithm>
#include "engine/Engine.h"
#include "progress/GameNames.h"
#include "screen/GameScene.h"
#include "ui/Alert.h"
#include "ui/Alert2.h"
#include "ui/CoinChip.h"
#include "ui/GameFace.h"
#include "ui/GameSceneLayout.h"
#include "ui/ScreenFade.h"
#include "ui/Settings.h"
#include "ui/UiKit.h"

namespace slotwise {

namespace {

// The lower bar, in the units of its parent. A row of four rounded buttons below the board, each
// with its icon and caption side by side; where the board leaves too little room below, a
// column of tiles (icon above caption) beside it. The buttons keep their captions at every size.
constexpr float BAR_GAP = 8.0f;     // between the bar and the board, the banner or an edge
constexpr float COLUMN_GAP = 4.0f;  // between the column and the board's frame or the edge
constexpr float BUTTON_GAP = 12.0f;
// The row rises from the floor at least this far where the room allows it, and higher only
// where it stays below every dialog.
constexpr float ROW_LIFT_MIN = 40.0f;
constexpr float ROW_EDGE_GAP = 14.0f;    // at the least between the row and a side of the screen
constexpr float ROW_ICON_GAP = 6.0f;     // between a row button's icon and its caption
constexpr float ROW_HEIGHT = 76.0f;      // a row button's height where the room allows it
constexpr float ROW_HEIGHT_MIN = 48.0f;  // below this the row moves beside the board
constexpr float TOUCH_DP = 48.0f;        // a finger's width, in units of 1/160 inch
constexpr float ROW_WIDTH = 168.0f;      // a row button's width on a screen 750 units wide
constexpr float TILE_WIDTH = 132.0f;     // a column tile's width where the side allows it
constexpr float TILE_WIDTH_MIN = 70.0f;  // below this no column fits beside the board
constexpr float CAPTION_SIZE = 22.0f;    // a column tile's caption where the tile allows it
// The widest caption, RESTART, over its text size, with the bar's font, and room either side of
// it in a column tile.
constexpr float CAPTION_EM_WIDTH = 5.8f;
// In a row button: the icon and the caption's text size as shares of the button's height, the
// caption never smaller than ROW_CAPTION_MIN_PIXELS on the screen where the width allows it (its
// capitals are then 11 pixels high), and RESTART's width over its text size (measured 4.2).
constexpr float ROW_ICON_SHARE = 0.54f;
constexpr float ROW_CAPTION_SHARE = 0.31f;
constexpr float ROW_CAPTION_MAX_SHARE = 0.45f;
constexpr float ROW_CAPTION_MIN_PIXELS = 15.5f;
constexpr float ROW_CAPTION_EM_WIDTH = 4.4f;

// The room left and right of a row button's icon and caption.
float RowPad(float height) {
    return std::max(10.0f, height * 0.16f);
}

struct BarParts {
    engine::Object* icon = nullptr;
    engine::Object* caption = nullptr;
};

BarParts PartsOf(engine::Object& button) {
    BarParts parts;
    for (engine::Object* child : button.Children()) {
        if (child->Get<engine::Label>() != nullptr) {
            parts.caption = child;
        } else if (child->Get<engine::Image>() != nullptr) {
            parts.icon = child;
        }
    }
    return parts;
}

}  // namespace

void GameFace::ArrangeBar(bool column, engine::Vec2 size) {
    // Screen pixels per unit of the bar's parent.
    const float unitPixels = bottomBar->Parent() != nullptr
                                 ? GetEngine().UiScale() * bottomBar->Parent()->WorldScale().y
                                 : 0.0f;
    engine::Button* buttons[] = {btnHint, btnDelete, btnReset, btnHow};
    const auto n = static_cast<float>(std::size(buttons));
    const float w = size.x;
    const float h = size.y;
    bottomBar->Ui()->SetSize(column ? engine::Vec2{w, h * n + BUTTON_GAP * (n - 1.0f)}
                                    : engine::Vec2{w * n + BUTTON_GAP * (n - 1.0f), h});
    for (size_t i = 0; i < std::size(buttons); ++i) {
        if (buttons[i] == nullptr || buttons[i]->Owner().Ui() == nullptr) {
            continue;
        }
        engine::Object& object = buttons[i]->Owner();
        const float step = static_cast<float>(i) * ((column ? h : w) + BUTTON_GAP);
        object.Ui()->Place(engine::Vec2{0.0f, 1.0f}, engine::Vec2{0.0f, 1.0f},
                           column ? engine::Vec2{0.0f, -step} : engine::Vec2{step, 0.0f}, size);
        if (engine::Image* face = object.Get<engine::Image>();
            face != nullptr && !column && face->Texture()) {
            SliceArt(*face, face->Texture()->Name(), h);  // round ends at any height
        }
        const BarParts parts = PartsOf(object);
        if (parts.icon == nullptr || parts.caption == nullptr) {
            continue;
        }
        auto* label = parts.caption->Get<engine::Label>();
        parts.caption->SetShown(true);
        if (column) {
            // Icon in the upper half, caption along the lower edge, both centred.
            const float icon = h * 0.46f;
            parts.icon->Ui()->Place(engine::Vec2{0.5f, 1.0f}, engine::Vec2{0.5f, 1.0f},
                                    engine::Vec2{0.0f, -h * 0.12f}, engine::Vec2{icon, icon});
            const float text = std::min(CAPTION_SIZE, (w - 8.0f) / CAPTION_EM_WIDTH);
            parts.caption->Ui()->Place(engine::Vec2{0.5f, 0.0f}, engine::Vec2{0.5f, 0.0f},
                                       engine::Vec2{0.0f, h * 0.08f},
                                       engine::Vec2{w - 8.0f, text * 1.4f});
            label->SetSize(text);
            label->SetAlign(engine::TextAlign::Centre);
        } else {
            // Icon and caption side by side, centred in the button as one group.
            const float icon = h * ROW_ICON_SHARE;
            const float pad = RowPad(h);
            const float box = w - 2.0f * pad - icon - ROW_ICON_GAP;
            const float widest = box / ROW_CAPTION_EM_WIDTH;
            float text = std::min(h * ROW_CAPTION_SHARE, widest);
            if (unitPixels > 0.0f) {
                text = std::max(text, std::min({ROW_CAPTION_MIN_PIXELS / unitPixels, widest,
                                                h * ROW_CAPTION_MAX_SHARE}));
            }
            parts.icon->Ui()->SetSize(engine::Vec2{icon, icon});
            parts.caption->Ui()->SetSize(engine::Vec2{box, text * 1.4f});
            label->SetSize(text);
            CentreIconAndLabel(GetEngine(), *parts.icon, *label, ROW_ICON_GAP, pad);
        }
    }
    barColumn_ = column;
}

void GameFace::OnUpdate(float dt) {
    (void)dt;
    PrepareDialogsWhenIdle();
    // The row's groups follow their captions' widths as drawn.
    if (barColumn_ || bottomBar == nullptr || !bottomBar->IsShownInTree()) {
        return;
    }
    for (engine::Button* button : {btnHint, btnDelete, btnReset, btnHow}) {
        if (button == nullptr || button->Owner().Ui() == nullptr) {
            continue;
        }
        const BarParts parts = PartsOf(button->Owner());
        if (parts.icon != nullptr && parts.caption != nullptr) {
            const float h = button->Owner().Ui()->SizeDelta().y;
            CentreIconAndLabel(GetEngine(), *parts.icon, *parts.caption->Get<engine::Label>(),
                               ROW_ICON_GAP, RowPad(h));
        }
    }
}

namespace {

// What the room around the board leaves the lower bar, in the units of the bar's parent.
struct BarRoom {
    float unit = 0.0f;     // pixels per unit
    float screenW = 0.0f;  // the screen's width
    float shadow = 0.0f;   // the board frame's soft shadow
    float floor = 0.0f;    // the bar's lowest edge: above the banner, or the screen's edge
    float room = 0.0f;     // the height between the board's frame and the floor
    float strip = 0.0f;    // the width right of the board's frame
    float tile = 0.0f;     // a column tile's width there
    bool board = false;
    bool rowFits = false;
    bool columnFits = false;
    // Where every board this screen shows leaves room for a column of full captions beside it
    // (a tablet's shape), the bar stands there on every board, as wide as the room beside the
    // board allows: it keeps its place from level to level.
    bool columnAlways = false;
    float rowHeight = ROW_HEIGHT;  // the row's height where it fits below the board
    float finger = ROW_HEIGHT;     // a finger's width
};

BarRoom MeasureBarRoom(engine::Engine& e, const engine::Object& bar, const engine::Rect& boardFrame,
                       float bannerPixels, float frameShadow, float widestBoard) {
    BarRoom r;
    r.unit = e.UiScale() * bar.Parent()->WorldScale().y;
    if (r.unit <= 0.0f) {
        return r;
    }
    r.screenW = static_cast<float>(e.ScreenWidth()) / r.unit;
    r.shadow = std::max(0.0f, frameShadow) / r.unit;
    r.floor = bannerPixels / r.unit + BAR_GAP;
    r.board = boardFrame.width > 0.0f && boardFrame.height > 0.0f;
    r.room = (r.board ? boardFrame.y / r.unit : static_cast<float>(e.ScreenHeight()) / r.unit) -
             BAR_GAP - r.floor;
    r.strip = r.screenW - (boardFrame.x + boardFrame.width) / r.unit;
    r.tile = std::min(TILE_WIDTH, r.strip - 2.0f * COLUMN_GAP - r.shadow);
    // A tile's caption keeps the row's smallest size on the screen, and the column is no taller
    // than the board.
    const float caption = (r.tile - 8.0f) / CAPTION_EM_WIDTH;
    r.columnFits = r.board && r.tile >= TILE_WIDTH_MIN &&
                   caption * r.unit >= ROW_CAPTION_MIN_PIXELS &&
                   boardFrame.height / r.unit >= 4.0f * r.tile * 0.92f + 3.0f * BUTTON_GAP;
    const float dpi = e.ScreenDpi();
    r.finger = dpi > 0.0f ? TOUCH_DP * dpi / 160.0f / r.unit : ROW_HEIGHT;
    r.rowFits = !r.board || r.room >= ROW_HEIGHT_MIN;
    r.rowHeight = r.board ? std::min(r.room, ROW_HEIGHT) : ROW_HEIGHT;
    if (r.columnFits && widestBoard > 0.0f) {
        const float tile =
            std::min(TILE_WIDTH, (r.screenW - widestBoard / r.unit) * 0.5f - 2.0f * COLUMN_GAP);
        r.columnAlways = tile >= TILE_WIDTH_MIN &&
                         (tile - 8.0f) / CAPTION_EM_WIDTH * r.unit >= ROW_CAPTION_MIN_PIXELS;
    }
    return r;
}

}  // namespace

float GameFace::PlanBottomBar(const engine::Rect& boardFrame, float bannerPixels,
                              float frameShadow) {
    barTop_ = false;
    if (bottomBar == nullptr || bottomBar->Ui() == nullptr || bottomBar->Parent() == nullptr) {
        return 0.0f;
    }
    const BarRoom r = MeasureBarRoom(GetEngine(), *bottomBar, boardFrame, bannerPixels, frameShadow,
                                     widestBoardPixels);
    if (r.unit <= 0.0f || r.rowFits || r.columnFits || r.columnAlways) {
        return 0.0f;
    }
    barTop_ = true;
    return (ROW_HEIGHT + 2.0f * BAR_GAP) * r.unit;
}

float GameFace::PlanBoardShift(const engine::Rect& boardFrame, float bannerPixels,
                               float frameShadow) {
    boardShift_ = 0.0f;
    plannedTile_ = 0.0f;
    if (barTop_ || bottomBar == nullptr || bottomBar->Ui() == nullptr ||
        bottomBar->Parent() == nullptr) {
        return 0.0f;
    }
    const BarRoom r = MeasureBarRoom(GetEngine(), *bottomBar, boardFrame, bannerPixels, frameShadow,
                                     widestBoardPixels);
    if (r.unit <= 0.0f || !(r.columnAlways || (!r.rowFits && r.columnFits))) {
        return 0.0f;
    }
    // The column stands its gaps and the frame's shadow away from the frame's body.
    const float gap = 2.0f * COLUMN_GAP + r.shadow;
    plannedTile_ = r.tile;
    // Centred as the eye sees them: the board's body (inside its shadow) and the column; the
    // column no further left than clear of the dialogs, which stand in the middle.
    const float centred = -(gap + r.tile + r.shadow) * 0.5f * r.unit;
    const float clearOfDialogs =
        (r.screenW * 0.5f + DIALOG_PANEL_WIDTH * 0.5f + COLUMN_GAP - gap) * r.unit -
        (boardFrame.x + boardFrame.width);
    boardShift_ =
        std::min(0.0f, std::max({centred, clearOfDialogs, -std::max(0.0f, boardFrame.x)}));
    return boardShift_;
}

void GameFace::PlaceBottomBar(const engine::Rect& boardFrame, float bannerPixels,
                              float frameShadow) {
    if (bottomBar == nullptr || bottomBar->Ui() == nullptr || bottomBar->Parent() == nullptr) {
        return;
    }
    engine::Engine& e = GetEngine();
    const BarRoom r =
        MeasureBarRoom(e, *bottomBar, boardFrame, bannerPixels, frameShadow, widestBoardPixels);
    const float unit = r.unit;
    barFloorPixels_ = bannerPixels;
    if (unit <= 0.0f) {
        return;
    }
    const float rowRoom = (r.screenW - 2.0f * ROW_EDGE_GAP - 3.0f * BUTTON_GAP) / 4.0f;
    auto arrangeRow = [&](float height) {
        // Wider than usual where the screen has the room and the usual width would leave the
        // captions below their smallest size on the screen.
        const float text = std::min(ROW_CAPTION_MIN_PIXELS / unit, height * ROW_CAPTION_MAX_SHARE);
        const float needed = 2.0f * RowPad(height) + height * ROW_ICON_SHARE + ROW_ICON_GAP +
                             text * ROW_CAPTION_EM_WIDTH;
        const float rowWidth = std::min(std::max(ROW_WIDTH, needed), rowRoom);
        ArrangeBar(false, engine::Vec2{rowWidth, height});
        bottomBar->Ui()->SetAnchors(engine::Vec2{0.5f, 0.0f}, engine::Vec2{0.5f, 0.0f});
        bottomBar->Ui()->SetPivot(engine::Vec2{0.5f, 0.0f});
    };
    // Presses a little above and below a button still reach it, up to a finger's width where
    // the room around the row allows it, and a little beside it, up to half the gap.
    auto reach = [&](float height, float below, float above) {
        const float y =
            std::clamp((r.finger - height) * 0.5f, 0.0f, std::max(0.0f, std::min(below, above)));
        for (engine::Button* button : {btnHint, btnDelete, btnReset, btnHow}) {
            if (button != nullptr && button->Owner().Ui() != nullptr) {
                button->Owner().Ui()->SetTouchOutset(engine::Vec2{BUTTON_GAP * 0.5f - 1.0f, y});
            }
        }
    };
    auto placeRow = [&](float height) {
        arrangeRow(height);
        // Halfway between the board's body and the floor, so that a tall screen's room is shared
        // evenly above and below the row, as long as it stays clear below the tallest dialog.
        const float slack = std::max(0.0f, r.room - height);
        const float screenH = static_cast<float>(e.ScreenHeight()) / unit;
        const float belowDialogs =
            (screenH - SETTINGS_PANEL_HEIGHT) * 0.5f - BAR_GAP - height - r.floor;
        const float lift =
            std::min({(slack + r.shadow) * 0.5f, slack, std::max(ROW_LIFT_MIN, belowDialogs)});
        bottomBar->Ui()->SetOffset(engine::Vec2{0.0f, r.floor + lift});
        reach(height, lift + BAR_GAP - 1.0f, slack - lift + BAR_GAP);
    };

    if (barTop_) {
        // The band under the top bar that the panel and the board moved down to leave.
        arrangeRow(ROW_HEIGHT);
        const float top =
            static_cast<float>(e.ScreenHeight()) / unit - TOP_BAR_HEIGHT * e.UiScale() / unit;
        bottomBar->Ui()->SetOffset(engine::Vec2{0.0f, top - BAR_GAP - ROW_HEIGHT});
        reach(ROW_HEIGHT, BAR_GAP, BAR_GAP);
        return;
    }
    auto placeColumn = [&](float planned) {
        // Its top level with the board's body, in the middle of what the body leaves beside it;
        // beside a board moved over for it, its gaps and the frame's shadow from the body.
        // Where that would take it under the dialogs, just clear of them.
        const float tile = plannedTile_ > 0.0f ? plannedTile_ : planned;
        const float left = std::max(r.screenW - r.strip + 2.0f * COLUMN_GAP + r.shadow,
                                    r.screenW * 0.5f + DIALOG_PANEL_WIDTH * 0.5f + COLUMN_GAP);
        const bool beside = plannedTile_ > 0.0f && left + tile <= r.screenW - COLUMN_GAP;
        ArrangeBar(true, engine::Vec2{tile, tile * 0.92f});
        reach(tile * 0.92f, BUTTON_GAP * 0.5f - 1.0f, BUTTON_GAP * 0.5f - 1.0f);
        bottomBar->Ui()->SetAnchors(engine::Vec2{1.0f, 0.0f}, engine::Vec2{1.0f, 0.0f});
        bottomBar->Ui()->SetPivot(engine::Vec2{1.0f, 1.0f});
        const float right = beside ? left + tile - r.screenW : -(r.strip + r.shadow - tile) * 0.5f;
        bottomBar->Ui()->SetOffset(
            engine::Vec2{right, (boardFrame.y + boardFrame.height) / unit - r.shadow});
    };
    if (r.columnAlways) {
        placeColumn(r.tile);
        return;
    }
    if (r.rowFits) {
        // A row at the foot of the free room, at its full height wherever the room allows it.
        placeRow(r.rowHeight);
        return;
    }
    if (r.columnFits) {
        placeColumn(r.tile);
        return;
    }
    // Little room anywhere: the row takes what there is below the board.
    placeRow(std::max(r.room, 0.6f * ROW_HEIGHT_MIN));
}

}  // namespace slotwise
