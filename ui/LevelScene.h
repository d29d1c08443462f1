#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Ui.h"

namespace slotwise {

// The two labels of one pack entry: the pack's name and its progress.
class PackInfo : public engine::Component {
  public:
    void SetTxtPack(const std::string& text);
    void SetTxtLevel(const std::string& text);
    void SetColorToWhite();
    void SetColorToBlack();
    // The entry's progress bar shows done of max levels.
    void SetProgress(int32_t done, int32_t max);
    // The card's look: at rest, chosen (while the game screen opens) or completed.
    enum class Look { Rest, Chosen, Completed };
    void SetLook(Look look);

    // Set by the layout.
    engine::Label* txtPack = nullptr;
    engine::Label* txtLevel = nullptr;
    engine::Label* txtCaption = nullptr;
    engine::Image* imgCard = nullptr;
    engine::Object* progressTrack = nullptr;
    engine::Object* progressFill = nullptr;
    engine::Object* imgDone = nullptr;   // the check shown in the badge of a completed pack
    engine::Object* txtBadge = nullptr;  // the pack's number in the badge
};

// The pack list: one entry per pack with its progress, filled from stored progress when the
// screen starts. A tap on an entry that is not completed makes that pack current and opens the
// game screen at its next unsolved level. Its back button leads to the title screen.
class LevelScene : public engine::Component {
  public:
    void OnCreate() override;
    void OnStart() override;

    // Click sound; 0.2 s later the title screen.
    void BtnBackClick();

    // The entries; entry p is pack p. Set by the layout.
    std::vector<engine::Button*> myBtnLst;
    engine::Button* btnBack = nullptr;

  private:
    void PackClick(int32_t myI, int32_t doneLevel, PackInfo* scrPackInfo);
    bool wired_ = false;
};

// The progress text of a pack entry: "COMPLETED", else "<done>/<max>".
std::string PackProgressText(bool completed, int32_t done, int32_t max);

// Builds the pack list screen.
void BuildLevelSceneLayout(engine::Engine& e);

}  // namespace slotwise
