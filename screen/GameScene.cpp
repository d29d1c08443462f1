#include "screen/GameScene.h"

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
#include "screen/BoardArt.h"
#include "screen/FrameSetup.h"
#include "screen/GameRelayout.h"
#include "ui/FirstLevelGuide.h"
#include "ui/GameFace.h"
#include "ui/Success.h"

namespace slotwise {

namespace {

// The buzz of a refused answer comes after the tap's own chime has begun.
constexpr double REFUSED_SOUND_DELAY = 0.1;
// The vibration pulses of a placed answer and of a refused one, in milliseconds.
constexpr int PLACED_PULSE_MS = 18;
constexpr int REFUSED_PULSE_MS = 60;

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
    GameFace* face = GameFace::Inst.Get();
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
    MakeRoomForBottomBar();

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
        const BannerAds* banner = BannerAds::Inst.Get();
        const bool bannerUp = bannerAllowed || (banner != nullptr && banner->Shown());
        face->PlaceBottomBar(frame,
                             bannerUp ? BannerHeightPixels(screenHeight, e.ScreenDpi()) : 0.0f,
                             BoardShadowWidth(cellSize));
    }

    if (carried) {
        RestoreCarried(*carried);
        return;
    }
    // The first level of a fresh install shows the player its two taps.
    if (face != nullptr && face->guide != nullptr) {
        face->guide->StartIfDue();
    }
    // Analytics go on once its service reports its dependencies.
    AnalyticsCheck();
}

engine::Rect GameScene::BoardFrameOnScreen() const {
    // The cells' extent (boardRect, before it is made) and the background's margin around it.
    const auto w = static_cast<float>(GetEngine().ScreenWidth());
    const float d = cellSize;
    const float cols = static_cast<float>(puzzle.colCount);
    const float rows = static_cast<float>(puzzle.rowCount);
    const float margin = 0.3f * d;
    return engine::Rect{(w - cols * d) * 0.5f - margin, leftoverY + d * 0.5f - margin,
                        cols * d + 2.0f * margin, rows * d + 2.0f * margin};
}

void GameScene::MakeRoomForBottomBar() {
    engine::Engine& e = GetEngine();
    GameFace* face = GameFace::Inst.Get();
    engine::Object* view = layout_.scrView.Get();
    if (face == nullptr || view == nullptr || view->Ui() == nullptr || e.UiScale() <= 0.0f) {
        return;
    }
    const auto screenHeight = static_cast<float>(e.ScreenHeight());
    const BannerAds* banner = BannerAds::Inst.Get();
    const bool leftUp = banner != nullptr && banner->Shown();
    if (!leftUp && !BannerFits(leftoverY, e.ScreenDpi())) {
        return;  // no banner: the room below the board is the bar's
    }
    const float drop = face->PlanBottomBar(BoardFrameOnScreen(),
                                           BannerHeightPixels(screenHeight, e.ScreenDpi()),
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
    puzzle.SetTouchAllowedState(false);
    if (GameFace* face = GameFace::Inst.Get()) {
        // The player reads why, never where: the file's path stays in the log.
        std::string why = error.line > 0 ? "line " + std::to_string(error.line) + ": " : "";
        why += error.reason;
        face->ShowLevelError("THIS LEVEL COULD NOT BE LOADED.\n" + why);
    }
}

// ---- Per-frame board press check --------------------------------------------------------------

void GameScene::OnUpdate(float dt) {
    motion_.Update(dt);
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

// ---- Timers and the level-complete flow -------------------------------------------------------

void GameScene::CompleteLevelAfter(double seconds) {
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

void GameScene::TxtTouch(SequenceButton& button) {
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
        return;  // refused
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
    if (const auto* cell = CellView(0, 0) ? CellView(0, 0)->FindInTree<engine::WorldLabel>()
                                          : nullptr) {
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
    const int32_t slot = puzzle.selectedSlot;
    if (slot >= 0 && static_cast<size_t>(slot) < puzzle.slots.size()) {
        motion_.Shake(MotionCells(&puzzle.slots[static_cast<size_t>(slot)].cells), seconds);
        const std::vector<CellCoord> disagreeing = DisagreeingCells(touched_);
        motion_.Mark(MotionCells(&disagreeing), GetEngine());
    }
    Owner().After(REFUSED_SOUND_DELAY, [] { Common::RefusedSound(); });
    Common::Pulse(REFUSED_PULSE_MS);
    Owner().After(seconds, [message] {
        if (GameFace* face = GameFace::Inst.Get()) {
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
    if (GameFace* face = GameFace::Inst.Get(); face != nullptr && face->successCanvas.Get() != nullptr) {
        if (Success* success = face->successCanvas->FindInTree<Success>()) {
            success->SetTxtContent(text);
            if (success->txtCoins != nullptr) {
                success->txtCoins->SetText("+" + std::to_string(Common::COIN_BONUS));
            }
        }
        face->successCanvas->SetShown(true);
        // The dialog shows the gain; the chip under it only counts.
        face->CoinsArrive(Common::COIN_BONUS, false);
    }
    ShowInterstitialAfter(0.1);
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
    if (GameFace* face = GameFace::Inst.Get()) {
        face->SetTxtFitCount(text);
    }
}

void GameScene::RewardSuccess() {
    Common::AddCoins(Common::COIN_REWARD);
    ResumeAfterVideo();
    ShowBanner();
    if (GameFace* face = GameFace::Inst.Get()) {
        face->CoinsArrive(Common::COIN_REWARD);
    }
}

// Only a paid video shows the banner again; one that paid nothing leaves it as it was.
void GameScene::ResumeAfterVideo() {
    if (GameFace* face = GameFace::Inst.Get(); face != nullptr && face->alertCanvas2.Built() != nullptr) {
        face->alertCanvas2->SetShown(false);
    }
    puzzle.touchAllowed = true;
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

// ---- Board layout and cell views --------------------------------------------------------------

Grid<engine::Vec2> GameScene::ComputeCellPositions(int32_t rows, int32_t cols, float top) {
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
    cellScreenPositions_ = std::move(layout.centres);
    return world;
}

engine::Object* GameScene::CreateBoardBackground() {
    if (cellPositions.Empty()) {
        return nullptr;
    }
    engine::Engine& e = GetEngine();
    const engine::Camera& camera = e.MainCamera();
    const engine::Vec2 a = camera.WorldToScreen(cellPositions.At(0, 0));
    const engine::Vec2 b = camera.WorldToScreen(cellPositions.At(0, puzzle.colCount - 1));
    const engine::Vec2 c = camera.WorldToScreen(cellPositions.At(puzzle.rowCount - 1, 0));
    const BoardFrame frame =
        ComputeBoardFrame(static_cast<float>(e.ScreenWidth()), cellSize, a, b, c);
    engine::Object& bg = e.Instantiate(layout_.bgPrefab, camera.ScreenToWorld(frame.centre));
    if (engine::Sprite* sprite = bg.Get<engine::Sprite>()) {
        sprite->SetSortOrder(Common::Z_ORDER - 2);
        // The picture is painted at the size it is drawn at, so its corners stay round.
        if (engine::TextureRef art = BoardArt(e, frame, cellSize)) {
            sprite->SetTexture(std::move(art));
        }
        const int w = sprite->PixelWidth();
        const int h = sprite->PixelHeight();
        if (w > 0 && h > 0) {
            bg.SetScale(engine::Vec2{frame.drawnWidth / static_cast<float>(w),
                                     frame.drawnHeight / static_cast<float>(h)});
        }
    }
    bg.SetName("underground");
    boardRect = frame.boardRect;
    return &bg;
}

void GameScene::SetCellLabel(engine::Object& view, const std::string& text) {
    if (view.Children().empty()) {
        return;
    }
    if (auto* label = view.Children().front()->FindInTree<engine::WorldLabel>()) {
        label->SetText(text);
    }
}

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

std::string GameScene::ReadCellText(int32_t row, int32_t col) const {
    engine::Object* view = CellView(row, col);
    const auto* label = view != nullptr ? view->FindInTree<engine::WorldLabel>() : nullptr;
    if (label == nullptr) {
        return std::string();
    }
    std::string text = label->Text();
    for (char& ch : text) {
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
    if (engine::Object* view = CellView(row, col)) {
        engine::TweenScale(*view, cellScale * 1.1f, seconds, true);
    }
}

// ---- Host services ----------------------------------------------------------------------------

int32_t GameScene::GetCoinBalance() {
    return Common::GetInt(Common::KEY_TOTAL_COIN);
}

void GameScene::SetCoinBalance(int32_t coins) {
    Common::SetInt(Common::KEY_TOTAL_COIN, coins);
    if (GameFace* face = GameFace::Inst.Get()) {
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
