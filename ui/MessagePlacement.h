#pragma once

#include <optional>
#include <vector>

#include "engine/Geometry.h"

namespace slotwise {

// Where the message of a refused answer stands, all in screen pixels with the origin at the
// lower left: the dialog's height, the band it may take (from `floor` up to `ceiling`), the
// answer panel, and what it should leave in view, most needed first: the refused answer, the
// cells where it disagrees with the board, the selected slot, then the whole answer panel.
struct MessageRoom {
    float height = 0.0f;
    float left = 0.0f;  // the dialog's sides
    float right = 0.0f;
    float floor = 0.0f;
    float ceiling = 0.0f;
    engine::Rect panel;
    std::optional<engine::Rect> answer;
    std::vector<engine::Rect> marks;
    std::vector<engine::Rect> slot;
};

// The dialog's lower edge: the height in the band that covers the least of what should stay in
// view (in that order), and among those the one nearest the middle of the room below the panel.
float MessageBottom(const MessageRoom& room);

}  // namespace slotwise
