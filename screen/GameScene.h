#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Puzzle.h"
#include "core/PuzzleHost.h"
#include "core/Types.h"
#include "engine/Object.h"
#include "engine/SingleInstance.h"
#include "engine/World.h"
#include "screen/BoardLayout.h"
#include "screen/BoardMotion.h"
#include "screen/GameHud.h"
#include "screen/InputGate.h"

namespace slotwise {

class FrameSetup;

// What the screen's layout hands the controller: the panel and the object templates.
struct GameSceneLayout {
    engine::ObjectRef scrView;         // the sequence panel (a scroll view), centred on its pivot
    engine::ObjectRef scrContent;      // the scroll view's content: the frames are its children
    engine::Template cellPrefab;       // an open cell in its normal look
    engine::Template cellTouchPrefab;  // its sprite is the selected cell look
    engine::Template bgPrefab;         // the board background
    // One frame of the panel, made as the last child of the given parent.
    std::function<engine::Object&(engine::Object& parent)> scrContentItemPrefab;
    // The sparks thrown when the level is solved.
    engine::TextureRef sparkTexture;
    // The screen's HUD and dialogs while they exist (nullptr before and after).
    std::function<GameHud*()> hud;
};

// The controller of the game screen: builds the board and the panel for one level, owns the
// puzzle state, implements everything the rules need from the screen, and runs the
// level-complete flow. One per visit of the screen.
class GameScene : public engine::Component, public PuzzleHost {
  public:
    explicit GameScene(GameSceneLayout layout);
    ~GameScene() override;

    // The live controller; empty once its screen is left.
    static inline engine::SingleInstance<GameScene> Inst;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate(float dt) override;
    // The level as it stands (placements, hints, selection, the panel's order and scroll, the
    // open dialog), carried into the screen's next build at a new size.
    std::function<void()> KeepForRelayout() override;

    // ---- Screen operations ----------------------------------------------------------------
    void ShowBanner();
    void HideBanner();
    void ShowFitCount(const std::string& text) override;
    // Whether the input gate is open (the puzzle's touchAllowed follows it).
    bool GetTouchAllowedState() const { return puzzle.GetTouchAllowedState(); }

    // ---- Input gate (screen/GameInput.cpp) --------------------------------------------------
    // Every dialog or pending action that keeps taps off the board holds the gate under its
    // name (gate_holds) until it releases it or passes it to the next part of its flow.
    void HoldInput(std::string_view holder);
    void ReleaseInput(std::string_view holder);
    void PassInput(std::string_view from, std::string_view to);
    const InputGate& Gate() const { return gate_; }
    // The screen's share of a paid rewarded video: coins, ResumeAfterVideo, and the banner shown
    // where allowed.
    void RewardSuccess();
    // After a requested video, paid or not: the two-button dialog hidden and input given back.
    // The banner is left as it was.
    void ResumeAfterVideo();
    void CompleteLevelAfter(double seconds) override;
    void ShowAlertAfter(double seconds, const std::string& message) override;
    void ShowInterstitialAfter(double seconds);
    void AnalyticsCheck();
    // Switches analytics collection on. Touches no game state: the check may report on any
    // thread.
    static void EnableAnalytics();

    // ---- Rules, under the names the rest of the game uses ----------------------------------
    void SelectSlotAtCell(int32_t row, int32_t col) { puzzle.SelectSlotAtCell(row, col); }
    // Deselects, and takes the marks of a refused answer off the board.
    void Reset() {
        motion_.ClearMarks();
        puzzle.Reset();
    }
    // Places the button's sequence when it fits: its digits pop in and the slot glows.
    void TxtTouch(SequenceButton& button);
    void DeleteFillStr() { puzzle.DeleteFillStr(); }
    // Reveals a cell and gives the two-button dialog's hold back.
    void ShowHint();

    // ---- Board layout and cell views -------------------------------------------------------
    // World positions of the cell centres; sets cellSize and leftoverY.
    Grid<engine::Vec2> ComputeCellPositions(int32_t rows, int32_t cols, float top);
    // Makes the board background and sets boardRect.
    engine::Object* CreateBoardBackground();
    // The text of the label on the first child of a freshly made cell view.
    static void SetCellLabel(engine::Object& view, const std::string& text);

    void SetCellText(int32_t row, int32_t col, const std::string& text) override;
    std::string ReadCellText(int32_t row, int32_t col) const override;
    void SetCellTextColor(int32_t row, int32_t col, Rgba color) override;
    void SetCellSprite(int32_t row, int32_t col, const engine::Template& look);
    void SetSlotSprite(int32_t slot, CellLook look) override;
    void PulseCell(int32_t row, int32_t col, float seconds) override;

    // ---- Board touch input -----------------------------------------------------------------
    // Decodes "<row>_<col>_<solution>" and selects through that cell.
    void TouchOnACell(const std::string& name);

    // ---- Sequence panel --------------------------------------------------------------------
    void CreateSequenceFrame(int32_t frameIndex, int32_t length,
                             const std::vector<std::string>& sequences) override;
    int32_t GetFrameCount() const override;
    void ClearFrameHighlights() override;
    void HighlightFramesOfLength(int32_t length) override;
    void ScrollToFrameOfLength(int32_t length) override;
    void ScrollToFrame(int32_t frameIndex, int32_t length);
    void MarkSequenceUsed(const std::string& text) override;
    void UnmarkSequenceUsed(const std::string& text) override;

    // ---- Host services ---------------------------------------------------------------------
    int32_t GetCoinBalance() override;
    void SetCoinBalance(int32_t coins) override;
    std::optional<std::string> LoadTextResource(const std::string& path) override;
    TextRead ReadTextResource(const std::string& path, size_t maxBytes) override;
    int32_t RandomRange(int32_t minInclusive, int32_t maxExclusive) override;
    void Log(LogLevel level, const std::string& line) override;

    // ---- For the HUD, the scripts and the state dump ---------------------------------------
    const Puzzle& GetPuzzle() const { return puzzle; }
    // The view of an open cell; nullptr for a blocked cell or outside the board.
    engine::Object* CellView(int32_t row, int32_t col) const;
    // The screen centre of any cell, blocked cells included, as the layout computed it.
    std::optional<engine::Vec2> CellScreenCentre(int32_t row, int32_t col) const;
    // The frames of the panel, in index order.
    std::vector<FrameSetup*> Frames() const;
    // What the message of a refused answer keeps in view, on screen in pixels (origin
    // bottom-left): the refused answer's button (none once the screen was laid out again), the
    // cells where it disagrees with the board and the selected slot's cells.
    struct RefusalView {
        std::optional<engine::Rect> answer;
        std::vector<engine::Rect> marks;
        std::vector<engine::Rect> slot;
    };
    RefusalView RefusalOnScreen() const;
    engine::Object* ScrollViewObject() const { return layout_.scrView.Get(); }
    // Why the level could not be shown; empty while a board is up.
    const std::string& LevelErrorText() const { return levelError_; }
    bool BannerAllowed() const { return bannerAllowed; }
    const BoardMotion& Motion() const { return motion_; }
    nlohmann::json DumpState() const;

    // ---- State -----------------------------------------------------------------------------
    Puzzle puzzle{*this};
    float boardTopY = 1.0f;
    float cellSize = 1.0f;
    float cellScale = 1.0f;
    float leftoverY = 1.0f;
    Grid<engine::Vec2> cellPositions;  // world
    Grid<engine::ObjectRef> cellObjects;
    engine::ObjectRef boardBackground;
    RectF boardRect;
    bool bannerAllowed = false;

  private:
    // What a relayout carries from one build of the screen to the next (screen/GameRelayout.cpp).
    struct Carried;
    static std::unique_ptr<Carried>& CarriedState();
    // The carried catalogue in place of a new one: the same slots, order and panel frames.
    void BuildCarriedCatalogue(const Carried& carried);
    // The carried board views, selection, panel scroll, dialog and banner.
    void RestoreCarried(const Carried& carried);
    // Before a relayout's layout: hides the banner this level showed, for the new size's rule.
    void PutAwayOwnBanner(const Carried& carried);
    // The HUD, when the layout gave one and it exists.
    GameHud* Hud() const { return layout_.hud ? layout_.hud() : nullptr; }
    // Whether the run's banner shows now (left up by an earlier visit or shown by this one).
    static bool BannerShown();
    void SetUp();
    // The puzzle's touchAllowed set to the gate's state.
    void SyncGate();
    // Logs, once, a hold that has outlived every dialog (a release forgotten).
    void WatchGate();
    void CompleteLevel();
    void FailLevel(const LevelError& error);
    // Where a banner under the board leaves the HUD's lower bar no room below or beside the
    // board, moves the answer panel down by the band the bar takes under the top bar and lays
    // the board out again from the panel's new edge.
    void MakeRoomForBottomBar();
    // The board's frame on screen (the cells and the background's margin) from the layout.
    engine::Rect BoardFrameOnScreen() const;
    FrameSetup* FrameAt(int32_t index) const;
    // The animated views of the given cells (all open cells when none are given).
    std::vector<BoardMotion::Cell> MotionCells(const std::vector<CellCoord>* cells) const;
    // The cells of the selected slot whose shown digit differs from the sequence's.
    std::vector<CellCoord> DisagreeingCells(const std::string& sequence) const;
    // TxtTouch's placement or refusal, with its motion and sounds.
    void PlaceOrRefuse(SequenceButton& button);
    // The words over a board whose solving finished its pack, popping in.
    void ShowPackDone();

    GameSceneLayout layout_;
    Grid<engine::Vec2> cellScreenPositions_;  // the layout's own screen centres
    // How far across the board stands from the screen's middle, in pixels, so that it and the
    // lower bar's column beside it stand centred together (0 with the bar elsewhere).
    float boardShiftX_ = 0.0f;
    // Moves the laid-out cells across by the HUD's plan for a column beside the board.
    void ShiftBoardForColumn();
    std::string levelError_;
    BoardMotion motion_;
    int32_t shownPack_ = 0;  // the level on the board, counted from 0
    int32_t shownLevel_ = 0;
    std::string touched_;              // the sequence of the answer being placed or refused
    engine::ObjectRef refusedButton_;  // the button of the answer last refused
    engine::ObjectRef packDoneText_;
    InputGate gate_;
    double gateClosedAt_ = -1.0;  // game time at which the gate last closed; < 0 while open
    bool gateReported_ = false;
};

}  // namespace slotwise
