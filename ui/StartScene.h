#pragma once

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Ui.h"

namespace slotwise {

// The title screen's controller: the first screen of a run. It waits for the play button, which
// opens the pack list.
class StartScene : public engine::Component {
  public:
    void OnCreate() override;
    void OnStart() override;

    // Click at once; the pack list 0.2 s later.
    void BtnPlayClick();

    // Set by the layout.
    engine::Button* btnPlay = nullptr;

  private:
    bool wired_ = false;
};

// Builds the title screen: the game's name, its board-like emblem and the play button.
void BuildStartSceneLayout(engine::Engine& e);

}  // namespace slotwise
