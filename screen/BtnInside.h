#pragma once

#include <string>

#include "core/PuzzleHost.h"
#include "core/Types.h"
#include "engine/Object.h"
#include "engine/Ui.h"

namespace slotwise {

// The colour a panel card shows, at rest or highlighted: its palette colour over the panel.
Rgba CardShownColor(bool highlighted);

// One sequence button of a panel frame: its text, the dash drawn across it while its sequence is
// on the board, and whether it is used.
class BtnInside : public engine::Component, public SequenceButton {
  public:
    void SetTxt(const std::string& text);
    std::string GetTxtStr() const override;
    void SetTxtColor(Rgba color);
    void SetColorToNormal();
    void SetColorHighLight();
    void ShowObj(bool shown);
    void DashToggle(bool shown) override;
    // Stretches the dash across `width` interface units.
    void DashScale(float width);
    // Gives the dash and the veil of a button `width` interface units wide their art: nine-slice
    // pictures, so that their round ends stay round at every width. The dash keeps the button's
    // width but its line runs only across the text and a little beyond it; the veil covers the
    // text and keeps clear of the card's edges. Call it after SetTxt.
    void FitArt(float width);
    void SetDetectedState(bool detected) override { this->detected = detected; }
    bool GetDetectedState() const override { return detected; }

    bool IsShown() const { return Owner().IsShown(); }
    bool DashShown() const;
    Rgba TxtColor() const;

    // Set by the frame template.
    engine::Label* txt = nullptr;
    engine::Image* imgDash = nullptr;
    // Drawn over the text while the sequence is on the board, in the very colour the card
    // shows, so that a used sequence reads faded under its dash, still legible, with no chip
    // of its own.
    engine::Image* imgVeil = nullptr;
    engine::Button* button = nullptr;
    bool detected = false;
};

}  // namespace slotwise
