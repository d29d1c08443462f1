#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Types.h"
#include "progress/Common.h"
#include "screen/GameScene.h"

namespace slotwise {

// The game screen as it stands, carried over a relayout: the level (the stored one may have
// moved on once the level-complete dialog is up), the puzzle, what every cell and sequence
// button shows, the panel's scroll, the open dialog and the banner.
struct GameScene::Carried {
    int32_t pack = 0;
    int32_t level = 0;
    std::vector<Slot> slots;
    std::vector<std::vector<std::string>> sequenceGroups;
    Grid<int32_t> revealGrid;
    int32_t selectedSlot = -1;
    int32_t currLength = 0;
    int32_t fitCount = 0;
    std::vector<std::string> gateHolds;
    Grid<std::string> cellTexts;
    Grid<Rgba> cellColors;
    // Per frame, per button: used (detected) and its dash shown.
    std::vector<std::vector<std::pair<bool, bool>>> buttons;
    float scrollbar = 0.0f;
    bool bannerShown = false;
    // Whether the visit's own banner rule allowed the banner at the size it was laid out for.
    bool bannerAllowed = false;
    // Each dialog layer: shown, and its texts.
    HudDialogs dialogs;
};

}  // namespace slotwise
