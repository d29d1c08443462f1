#pragma once

#include <cstdint>
#include <string>

#include "engine/Geometry.h"
#include "progress/Common.h"

namespace slotwise {

// The dialogs open over the game screen, with their texts: what a relayout carries to the next
// build of the screen.
struct HudDialogs {
    struct Dialog {
        bool shown = false;
        std::string title;
        std::string content;
        // When it began to open, so that it goes on from there rather than open again.
        double openedAt = -1.0;
    };
    Dialog alert;
    Dialog alert2;
    Common::AlertKind alert2Kind = Common::AlertKind::Hint;
    Dialog success;
    Dialog settings;
    // The first level's guide's step (0: not showing) and how long it has shown.
    int guideStep = 0;
    float guideTime = 0.0f;
};

// What the game screen asks of its heads-up display and the dialogs over the board, which belong
// to the screens' folder above it: the HUD implements it, and the screen's layout hands it to the
// game screen.
class GameHud {
  public:
    virtual ~GameHud() = default;

    virtual void SetTxtPackInfo(const std::string& text) = 0;
    virtual void SetTxtFitCount(const std::string& text) = 0;
    // Why no board could be built, in place of the board.
    virtual void ShowLevelError(const std::string& text) = 0;
    // The lower bar of buttons around the board's frame (GameFace explains the rule).
    virtual float PlanBottomBar(const engine::Rect& boardFrame, float bannerPixels,
                                float frameShadow) = 0;
    virtual void PlaceBottomBar(const engine::Rect& boardFrame, float bannerPixels,
                                float frameShadow) = 0;
    // Where the bar stands in a column beside the board, how far in pixels the board moves
    // across (negative: to the left) so that the board and the column stand centred together;
    // 0 where the bar stands elsewhere. Asked once the bar's band is planned.
    virtual float PlanBoardShift(const engine::Rect& boardFrame, float bannerPixels,
                                 float frameShadow) {
        (void)boardFrame;
        (void)bannerPixels;
        (void)frameShadow;
        return 0.0f;
    }
    // Before the bar is planned: the width in pixels of the largest board's frame on this
    // screen, its soft shadow included.
    virtual void SetWidestBoard(float pixels) = 0;
    // The first level of a fresh install shows the player its two taps.
    virtual void StartGuideIfDue() = 0;
    // The message dialog with the message.
    virtual void OpenAlertPanel(const std::string& message) = 0;
    // The level-complete dialog with its text and the bonus it shows; the coin chip under it
    // counts the bonus in.
    virtual void ShowLevelComplete(const std::string& text, int32_t bonus) = 0;
    // The two-button dialog hidden, where it was ever opened.
    virtual void HideAlert2() = 0;
    // The coin chip: the stored balance at once, or coins arriving (rising into it, or only
    // counted).
    virtual void ShowCoins() = 0;
    virtual void CoinsArrive(int32_t amount, bool rise) = 0;
    // The open dialogs and the guide's step, and the same shown again, as they stood, in a new
    // build of the screen.
    virtual HudDialogs OpenDialogs() const = 0;
    virtual void ReopenDialogs(const HudDialogs& dialogs) = 0;
};

}  // namespace slotwise
