#include "screen/GameScene.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "ads/AdControllers.h"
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
#include "screen/TouchOnCell.h"

namespace slotwise {

namespace {

// The largest boards the packs hold are 12 x 12.
constexpr int32_t LARGEST_BOARD_SIDE = 12;

}  // namespace

GameScene::GameScene(GameSceneLayout layout) : layout_(std::move(layout)) {}

GameScene::~GameScene() = default;

// ---- Creation and set-up ----------------------------------------------------------------------

void GameScene::OnCreate() {
    engine::Engine& e = GetEngine();
    e.SetTargetFrameRate(60);
    // One world unit spans 100 screen pixels, across and up.
    e.MainCamera().SetHalfHeight(static_cast<float>(e.ScreenHeight()) / 100.0f * 0.5f);
    Inst.Claim(*this);
}

void GameScene::OnStart() {
    if (Inst.Get() != this) {
        return;
    }
    SetUp();
}

void GameScene::SetUp() {
    engine::Engine& e = GetEngine();
    const auto screenHeight = static_cast<float>(e.ScreenHeight());
    GameHud* face = Hud();
    // A relayout builds the same level again, as it stands.
    const std::unique_ptr<Carried> carried = std::move(CarriedState());

    // The board starts at the panel's lower edge.
    float panelCentreY = screenHeight;
    if (engine::Object* view = layout_.scrView.Get(); view != nullptr && view->Ui() != nullptr) {
        panelCentreY = view->Ui()->ScreenPivot().y;
    }
    boardTopY = BoardTopFromPanelCentre(panelCentreY, screenHeight);

    // Current level and pack, counted from 0.
    int32_t l = Common::GetCurrLevel();
    int32_t p = Common::GetInt(Common::KEY_CURR_PACK);
    if (carried) {
        p = carried->pack;
        l = carried->level;
        PutAwayOwnBanner(*carried);
    }
    shownPack_ = p;
    shownLevel_ = l;

    // The player counts from 1.
    if (face != nullptr) {
        face->SetTxtPackInfo("Pack " + Common::PlayerNumber(p) + ".Level " +
                             Common::PlayerNumber(l));
    }

    // The level file. A stored pack or level that names no level is treated like a file
    // that is not there.
    const std::string path = LevelPath(p, l);
    if (!Common::IsPlayableLevel(p, l)) {
        LevelError error{
            path, 0,
            "no such level (pack " + std::to_string(p) + ", level " + std::to_string(l) + ")"};
        Log(LogLevel::Error, error.Message());
        FailLevel(error);
        return;
    }
    if (std::optional<LevelError> error = puzzle.LoadLevelFile(path)) {
        FailLevel(*error);
        return;
    }

    // Which cells are open.
    puzzle.BuildOpenGrid();

    // A board without a slot has nothing to fill and could never be finished.
    if (ScanSlots(puzzle.solutionGrid, puzzle.openGrid).empty()) {
        LevelError error{path, 0,
                         "the board has no slot (no run of three or more open cells across or "
                         "down), so it cannot be played"};
        Log(LogLevel::Error, error.Message());
        FailLevel(error);
        return;
    }

    // Cell step and centres; leftoverY comes out of the layout.
    leftoverY = 1.0f;
    cellPositions = ComputeCellPositions(puzzle.rowCount, puzzle.colCount, boardTopY);
    if (face != nullptr) {
        // The lower bar keeps one place on every board of a screen where even the largest
        // board leaves it room beside it.
        const CellLayout largest =
            ComputeCellLayout(static_cast<float>(e.ScreenWidth()), screenHeight, LARGEST_BOARD_SIDE,
                              LARGEST_BOARD_SIDE, boardTopY);
        face->SetWidestBoard(largest.cellSize * (LARGEST_BOARD_SIDE + 0.6f) +
                             2.0f * BoardShadowWidth(largest.cellSize));
    }
    MakeRoomForBottomBar();
    ShiftBoardForColumn();

    // The scale at which a cell sprite covers one whole step: the reference of the pulse.
    const int spriteWidth = layout_.cellPrefab.SpritePixelWidth();
    cellScale = spriteWidth > 0 ? cellSize / static_cast<float>(spriteWidth) : cellSize;

    // The background behind the cells, and the board rectangle.
    engine::Object* background = CreateBoardBackground();
    boardBackground = background != nullptr ? background->Ref() : engine::ObjectRef();

    // Cell views, row by row.
    cellObjects = Grid<engine::ObjectRef>(puzzle.rowCount, puzzle.colCount);
    for (int32_t r = 0; r < puzzle.rowCount; ++r) {
        for (int32_t c = 0; c < puzzle.colCount; ++c) {
            const std::string& solution = puzzle.solutionGrid.At(r, c);
            if (solution == "-") {
                continue;
            }
            const engine::Vec2 at = cellPositions.At(r, c);
            engine::Object& view = Common::InstGO(e, layout_.cellPrefab, at.x, at.y,
                                                  cellSize * Common::CELL_R, Common::Z_ORDER);
            cellObjects.At(r, c) = view.Ref();
            if (auto* touch = view.Get<TouchOnCell>()) {
                touch->scene = Owner().RefTo(*this);
            }
            if (puzzle.revealGrid.At(r, c) == 1) {
                SetCellLabel(view, solution);
                if (auto* label = view.FindInTree<engine::WorldLabel>()) {
                    label->SetColor(Common::exposingColor);
                }
            }
            view.SetName(CellObjectName(r, c, solution));
        }
    }

    // The board's animations start from the cells at rest.
    motion_.SetBoard(cellSize * Common::CELL_R / static_cast<float>(std::max(spriteWidth, 1)),
                     cellSize / e.MainCamera().PixelsPerUnit(), layout_.sparkTexture);

    // Slots, "0/<n>", the catalogue, its shuffle and the panel frames.
    if (carried) {
        BuildCarriedCatalogue(*carried);
    } else {
        puzzle.BuildSlotsAndCatalogue();
        // Ads are only asked for here; whether they load never holds the screen up.
        Common::CreateAds();
        Common::CheckRewards();
    }

    // The banner shows only where the room below the board can take it.
    if (BannerFits(leftoverY, e.ScreenDpi())) {
        bannerAllowed = true;
        ShowBanner();
    }
    // The HUD's lower bar goes between the board's frame and the banner.
    if (face != nullptr) {
        const float margin = 0.3f * cellSize;
        const RectF frame{boardRect.x - margin, boardRect.y - margin,
                          boardRect.width + 2.0f * margin, boardRect.height + 2.0f * margin};
        // A banner that an earlier visit showed stays up, whether this board allows one or not.
        const bool bannerUp = bannerAllowed || BannerShown();
        face->PlaceBottomBar(frame,
                             bannerUp ? BannerHeightPixels(screenHeight, e.ScreenDpi()) : 0.0f,
                             BoardShadowWidth(cellSize));
    }

    if (carried) {
        RestoreCarried(*carried);
        return;
    }
    // The first level of a fresh install shows the player its two taps.
    if (face != nullptr) {
        face->StartGuideIfDue();
    }
    // Analytics go on once its service reports its dependencies.
    AnalyticsCheck();
}

bool GameScene::BannerShown() {
    const BannerAds* banner = LiveAdControllers().banner;
    return banner != nullptr && banner->Shown();
}

engine::Rect GameScene::BoardFrameOnScreen() const {
    // The cells' extent (boardRect, before it is made) and the background's margin around it.
    const auto w = static_cast<float>(GetEngine().ScreenWidth());
    const float d = cellSize;
    const float cols = static_cast<float>(puzzle.colCount);
    const float rows = static_cast<float>(puzzle.rowCount);
    const float margin = 0.3f * d;
    return engine::Rect{(w - cols * d) * 0.5f - margin + boardShiftX_,
                        leftoverY + d * 0.5f - margin, cols * d + 2.0f * margin,
                        rows * d + 2.0f * margin};
}

void GameScene::ShiftBoardForColumn() {
    engine::Engine& e = GetEngine();
    GameHud* face = Hud();
    boardShiftX_ = 0.0f;
    if (face == nullptr) {
        return;
    }
    const bool bannerUp = BannerFits(leftoverY, e.ScreenDpi()) || BannerShown();
    const float shift = face->PlanBoardShift(
        BoardFrameOnScreen(),
        bannerUp ? BannerHeightPixels(static_cast<float>(e.ScreenHeight()), e.ScreenDpi()) : 0.0f,
        BoardShadowWidth(cellSize));
    if (shift == 0.0f) {
        return;
    }
    boardShiftX_ = shift;
    for (int32_t r = 0; r < cellScreenPositions_.Rows(); ++r) {
        for (int32_t c = 0; c < cellScreenPositions_.Cols(); ++c) {
            engine::Vec2& at = cellScreenPositions_.At(r, c);
            at.x += shift;
            if (cellPositions.Contains(r, c)) {
                cellPositions.At(r, c) = e.MainCamera().ScreenToWorld(at);
            }
        }
    }
}

void GameScene::MakeRoomForBottomBar() {
    engine::Engine& e = GetEngine();
    GameHud* face = Hud();
    engine::Object* view = layout_.scrView.Get();
    if (face == nullptr || view == nullptr || view->Ui() == nullptr || e.UiScale() <= 0.0f) {
        return;
    }
    const auto screenHeight = static_cast<float>(e.ScreenHeight());
    const bool leftUp = BannerShown();
    if (!leftUp && !BannerFits(leftoverY, e.ScreenDpi())) {
        return;  // no banner: the room below the board is the bar's
    }
    const float drop =
        face->PlanBottomBar(BoardFrameOnScreen(), BannerHeightPixels(screenHeight, e.ScreenDpi()),
                            BoardShadowWidth(cellSize));
    if (drop <= 0.0f) {
        return;
    }
    // The panel moves down by the band the bar takes under the top bar, and the board is laid
    // out again from the panel's new lower edge, by the same rule.
    const engine::Vec2 offset = view->Ui()->Offset();
    const Grid<engine::Vec2> before = cellPositions;
    const float beforeTop = boardTopY;
    const float beforeSize = cellSize;
    const float beforeLeftover = leftoverY;
    view->Ui()->SetOffset(engine::Vec2{offset.x, offset.y - drop / e.UiScale()});
    boardTopY = BoardTopFromPanelCentre(view->Ui()->ScreenPivot().y, screenHeight);
    cellPositions = ComputeCellPositions(puzzle.rowCount, puzzle.colCount, boardTopY);
    if (!leftUp && !BannerFits(leftoverY, e.ScreenDpi())) {
        // The move would cost this board its banner: the layout stays as it was.
        view->Ui()->SetOffset(offset);
        boardTopY = beforeTop;
        cellPositions = before;
        cellSize = beforeSize;
        leftoverY = beforeLeftover;
        face->PlanBottomBar(engine::Rect{}, 0.0f, 0.0f);
    }
}

void GameScene::FailLevel(const LevelError& error) {
    // Nothing can run without a board: no slots, no panel, and the gate stays closed so that no
    // button acts on a level that is not there. Stored progress is left as it was.
    levelError_ = error.Message();
    HoldInput(gate_holds::NO_LEVEL);
    if (GameHud* face = Hud()) {
        // The player reads why, never where: the file's path stays in the log.
        std::string why = error.line > 0 ? "line " + std::to_string(error.line) + ": " : "";
        why += error.reason;
        face->ShowLevelError("THIS LEVEL COULD NOT BE LOADED.\n" + why);
    }
}

// ---- Per-frame board press check --------------------------------------------------------------

void GameScene::OnUpdate(float dt) {
    motion_.Update(dt);
    WatchGate();
    engine::Engine& e = GetEngine();
    if (e.PointerOverUi()) {
        return;
    }
    if (!puzzle.touchAllowed) {
        return;
    }
    const engine::Input& pointer = e.Pointer();
    if (!pointer.PointerWentDown()) {
        return;
    }
    const engine::Vec2 press = pointer.PressPosition();
    // A press on a cell belongs to that cell's receiver.
    if (e.AnyColliderAt(e.MainCamera().ScreenToWorld(press))) {
        return;
    }
    if (boardRect.Contains(press)) {
        puzzle.Reset();
    }
}

void GameScene::TouchOnACell(const std::string& name) {
    if (const std::optional<CellCoord> cell = DecodeCellObjectName(name)) {
        puzzle.SelectSlotAtCell(cell->row, cell->col);
    }
}

// ---- Banner, fit count, reward ----------------------------------------------------------------

void GameScene::ShowBanner() {
    if (bannerAllowed) {
        Common::ShowBanner();
    }
}

void GameScene::HideBanner() {
    Common::HideBanner();
}

void GameScene::ShowFitCount(const std::string& text) {
    if (GameHud* face = Hud()) {
        face->SetTxtFitCount(text);
    }
}

void GameScene::RewardSuccess() {
    Common::AddCoins(Common::COIN_REWARD);
    ResumeAfterVideo();
    ShowBanner();
    if (GameHud* face = Hud()) {
        face->CoinsArrive(Common::COIN_REWARD, true);
    }
}

// Only a paid video shows the banner again; one that paid nothing leaves it as it was.
void GameScene::ResumeAfterVideo() {
    if (GameHud* face = Hud()) {
        face->HideAlert2();
    }
    ReleaseInput(gate_holds::REWARDED_VIDEO);
}

// ---- Analytics --------------------------------------------------------------------------------

namespace {

// Holds the outcome of one check. It may be told from any thread, so it touches no game state:
// it keeps the status, switches collection on or writes a log line.
struct AnalyticsListener {
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
};

}  // namespace

void GameScene::AnalyticsCheck() {
    auto listener = std::make_shared<AnalyticsListener>();
    AnalyticsService* service = Analytics::Service();
    LogSink& log = GetEngine().Log();
    auto done = [listener, &log](DependencyStatus status) {
        listener->dependencyStatus = status;
        if (status == DependencyStatus::Available) {
            EnableAnalytics();
        } else {
            log.Write(LogLevel::Error, "Could not resolve all analytics dependencies: " +
                                           std::string(DependencyStatusName(status)));
        }
    };
    if (service == nullptr) {
        done(listener->dependencyStatus);
        return;
    }
    service->CheckAndFixDependenciesAsync(std::move(done));
}

void GameScene::EnableAnalytics() {
    if (AnalyticsService* service = Analytics::Service()) {
        service->SetCollectionEnabled(true);
    }
}

// ---- Host services ----------------------------------------------------------------------------

int32_t GameScene::GetCoinBalance() {
    return Common::GetInt(Common::KEY_TOTAL_COIN);
}

void GameScene::SetCoinBalance(int32_t coins) {
    Common::SetInt(Common::KEY_TOTAL_COIN, coins);
    if (GameHud* face = Hud()) {
        face->ShowCoins();
    }
}

std::optional<std::string> GameScene::LoadTextResource(const std::string& path) {
    return GetEngine().LoadTextResource(path);
}

TextRead GameScene::ReadTextResource(const std::string& path, size_t maxBytes) {
    return GetEngine().ReadTextResource(path, maxBytes);
}

int32_t GameScene::RandomRange(int32_t minInclusive, int32_t maxExclusive) {
    return GetEngine().Rng().Range(minInclusive, maxExclusive);
}

void GameScene::Log(LogLevel level, const std::string& line) {
    GetEngine().Log().Write(level, line);
}

}  // namespace slotwise
