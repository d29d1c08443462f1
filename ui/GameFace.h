#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/SingleInstance.h"
#include "engine/Ui.h"
#include "progress/Common.h"
#include "screen/GameHud.h"

namespace slotwise {

class Alert;
class CoinChip;
class FirstLevelGuide;
class GameScene;

// A dialog's layer, built the first time something asks for it: a level that never opens a
// dialog pays nothing for it. Reading it as a pointer (or through ->) builds it; code that only
// looks whether a dialog shows asks Built(), which builds nothing.
class DialogLayer {
  public:
    void SetBuilder(std::function<engine::Object&()> build) { build_ = std::move(build); }
    // The layer, built now when it was not yet.
    engine::Object* Get() {
        if (layer_ == nullptr && build_) {
            layer_ = &build_();
        }
        return layer_;
    }
    // The layer when it was built, else nullptr (nothing is built to answer).
    engine::Object* Built() const { return layer_; }
    operator engine::Object*() { return Get(); }
    engine::Object* operator->() { return Get(); }

  private:
    std::function<engine::Object&()> build_;
    engine::Object* layer_ = nullptr;
};

// The game screen's heads-up display: the fit count, the pack and level label, the six buttons
// (settings, hint, delete, restart, back, how to play) and the dialog layers drawn over the
// board. Buttons that act on the board do nothing at all, not even the click, while the game
// screen's input gate is closed; restart always acts.
class GameFace : public engine::Component, public GameHud {
  public:
    static inline engine::SingleInstance<GameFace> Inst;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate(float dt) override;

    // ---- Button handlers ------------------------------------------------------------------
    // Closes the gate and hides the banner; the settings panel 0.1 s later.
    void BtnSettingClick();
    // Closes the gate; 0.2 s later the hint offer, or the out-of-coins offer 0.1 s after that.
    void BtnHintClick();
    // 0.2 s later the selected slot's sequence is taken back.
    void BtnDeleteClick();
    // 0.1 s later the level starts again.
    void BtnResetClick();
    // 0.2 s later the pack list.
    void BtnBackClick();
    // Closes the gate; the how-to-play dialog 0.2 s later.
    void BtnHowClick();

    // ---- Delayed actions ------------------------------------------------------------------
    void OpenSettingsAfter();
    void CheckHintAfter();
    void OpenMoreCoinDialogAfter(double delay, const std::string& title,
                                 const std::string& content);
    void OpenHowToPlayAfter();

    // ---- Called by the rest of the game ---------------------------------------------------
    void SetTxtFitCount(const std::string& text) override;
    void SetTxtPackInfo(const std::string& text) override;
    // Shows the message dialog with the message, replacing what it showed before, where it
    // leaves the refused answer and the cells it disagrees with in view.
    void OpenAlertPanel(const std::string& message) override;
    // The settings panel's more-coins button: hides the panel, the coins offer 0.05 s later.
    void MoreCoinRequest();
    // The settings panel's how-to-play button: hides the panel, the dialog 0.05 s later.
    void HowToPlayRequest();
    // Opens the two-button dialog of that kind with its texts.
    void OpenAlert2(Common::AlertKind kind, const std::string& title, const std::string& content);
    // Shows why no board could be built, in place of the board.
    void ShowLevelError(const std::string& text) override;
    // Places the bar of hint, delete, restart and how-to-play buttons: a row at the foot of the
    // room between the board's frame (in screen pixels) and the screen's lower edge, or a banner
    // of bannerPixels when one may show there; where that room is too low, a column beside the
    // board. The frame's outer frameShadow pixels are its soft shadow: the bar keeps its gaps
    // to the board from the body within.
    void PlaceBottomBar(const engine::Rect& boardFrame, float bannerPixels,
                        float frameShadow = 0.0f) override;
    // Before the board is built: where neither a full row below the board nor a column of tiles
    // with full captions beside it fits (a banner under a large board), the bar takes a band
    // under the top bar instead, and the answer panel and the board move down by the band's
    // height in pixels, which this returns (0 when the bar fits below or beside). Once it has
    // asked for the band, PlaceBottomBar puts the bar there.
    float PlanBottomBar(const engine::Rect& boardFrame, float bannerPixels,
                        float frameShadow) override;
    // Where the bar goes in a column beside the board, the board moves left by half the column
    // and its gap, so that the two stand centred together; PlaceBottomBar then puts the column
    // beside the moved board.
    float PlanBoardShift(const engine::Rect& boardFrame, float bannerPixels,
                         float frameShadow) override;
    // Where every board of this screen leaves room beside it for a column (a tablet), the bar
    // stands there on every board.
    void SetWidestBoard(float pixels) override { widestBoardPixels = pixels; }
    // Whether the bar stands in the band under the top bar, or in a column beside the board.
    bool BarAtTop() const { return barTop_; }
    bool BarInColumn() const { return barColumn_; }
    // The lowest the bar and what goes with it may reach, in pixels above the screen's lower
    // edge: the banner's top where one may show.
    float BarFloorPixels() const { return barFloorPixels_; }
    // The coin chip shows the stored balance at once (coins spent, the screen opening).
    void ShowCoins() override;
    // Coins arrived (a solved level, a paid video): "+amount" rises into the chip, which counts
    // up to the stored balance. Without rise the chip only counts: the level-complete dialog,
    // which shows the gain itself, covers the chip.
    void CoinsArrive(int32_t amount, bool rise = true) override;
    // ---- What the game screen asks of it besides (ui/GameFaceHud.cpp) ----------------------
    void StartGuideIfDue() override;
    void ShowLevelComplete(const std::string& text, int32_t bonus) override;
    void HideAlert2() override;
    HudDialogs OpenDialogs() const override;
    void ReopenDialogs(const HudDialogs& dialogs) override;
    // The main canvas in interface units.
    float GetCanvasWidth() const;
    float GetCanvasHeight() const;

    // The dialog texts.
    static std::string HintTitle() { return "NEED HELP ?"; }
    static std::string HintContent();
    static std::string OutOfCoinsTitle() { return "OUT OF COINS!"; }
    static std::string OutOfCoinsContent();
    static std::string MoreCoinTitle() { return "WANT MORE COIN?"; }
    static std::string MoreCoinContent();
    static std::string HowToPlayTitle() { return "HOW TO PLAY?"; }
    static std::string HowToPlayContent();

    // ---- Set by the screen's layout -------------------------------------------------------
    engine::Button* btnSetting = nullptr;
    engine::Button* btnHint = nullptr;
    engine::Button* btnDelete = nullptr;
    engine::Button* btnReset = nullptr;
    engine::Button* btnBack = nullptr;
    engine::Button* btnHow = nullptr;
    engine::Label* txtFitCount = nullptr;
    engine::Label* txtPackInfo = nullptr;
    engine::Label* txtLevelError = nullptr;
    engine::Object* bottomBar = nullptr;  // holds btnHint, btnDelete, btnReset, btnHow
    // Set by the game screen before it places the bar: the width in pixels of the largest
    // board's frame on this screen, its soft shadow included (0: not known).
    float widestBoardPixels = 0.0f;
    CoinChip* coinChip = nullptr;
    FirstLevelGuide* guide = nullptr;  // the first level's guide
    engine::Object* mainCanvas = nullptr;
    DialogLayer alertCanvas;                // holds an Alert
    DialogLayer alertCanvas2;               // holds an Alert2
    DialogLayer successCanvas;              // holds a Success
    DialogLayer canvasSetting;              // holds a Settings
    engine::ComponentRef<GameScene> scene;  // the game screen the HUD stands over

  private:
    // Moves the message dialog to where it leaves the refused answer in view (OpenAlertPanel).
    void PlaceMessage(Alert& alert);
    // Lays the bar's buttons out in a row or in a column, each button of the given size.
    void ArrangeBar(bool column, engine::Vec2 size);
    // Whether the game screen's input gate is open.
    bool TouchAllowed() const;
    // Closes the gate under the name of the dialog that will open it again.
    void CloseGate(std::string_view holder);
    void HandSettingsHoldToAlert2();
    // Builds a dialog not built yet once the screen has drawn nothing for a while, one at a
    // time, and makes ready what its first frame draws: opening it later costs that frame only.
    void PrepareDialogsWhenIdle();
    bool wired_ = false;
    bool barColumn_ = false;
    uint64_t lastDrawn_ = 0;
    int idleFrames_ = 0;
    bool barTop_ = false;
    float boardShift_ = 0.0f;   // pixels, as PlanBoardShift planned it
    float plannedTile_ = 0.0f;  // the column's tile width it planned, in the bar's units
    float barFloorPixels_ = 0.0f;
};

}  // namespace slotwise
