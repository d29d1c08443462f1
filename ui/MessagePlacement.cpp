/*
 * Chooses a dialog's lower edge by trying 65 evenly spaced heights in its band and keeping the one
 * with the lowest score. Scores compare from left to right, so covering the answer outweighs
 * covering any number of marks.
 */
#include "ui/MessagePlacement.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace slotwise {

namespace {

// Between the dialog and what it keeps in view, in pixels.
constexpr float CLEARANCE = 6.0f;
constexpr int STEPS = 64;

// Anything nearer than CLEARANCE counts as covered, even without touching.
bool Overlaps(const engine::Rect& a, float bottom, float top, float left, float right) {
    return a.x < right + CLEARANCE && a.x + a.width > left - CLEARANCE && a.y < top + CLEARANCE &&
           a.y + a.height > bottom - CLEARANCE;
}

}  // namespace

float MessageBottom(const MessageRoom& room) {
    const float lowest = room.floor;
    // If the dialog is taller than the band, this falls back to the floor and keeps the clamp's
    // bounds in order.
    const float highest = std::max(room.floor, room.ceiling - room.height);
    // The middle of what the panel leaves below it, where the board stands.
    const float below = std::min(room.panel.y, room.ceiling);
    // With the panel at 600, the floor at 100 and a height of 200, this is 250: 150 pixels free on
    // either side.
    const float wanted = std::clamp((below + room.floor - room.height) * 0.5f, lowest, highest);
    float best = wanted;
    std::array<float, 5> bestScore{};
    bool first = true;
    for (int i = 0; i <= STEPS; ++i) {
        const float bottom = lowest + (highest - lowest) * static_cast<float>(i) / STEPS;
        const float top = bottom + room.height;
        const auto count = [&](const std::vector<engine::Rect>& rects) {
            return static_cast<float>(std::count_if(rects.begin(), rects.end(), [&](const auto& r) {
                return Overlaps(r, bottom, top, room.left, room.right);
            }));
        };
        const std::array<float, 5> score{
            room.answer && Overlaps(*room.answer, bottom, top, room.left, room.right) ? 1.0f : 0.0f,
            count(room.marks), count(room.slot),
            Overlaps(room.panel, bottom, top, room.left, room.right) ? 1.0f : 0.0f,
            std::abs(bottom - wanted)};
        // On an exact tie the lower edge, tried first, stays.
        if (first || score < bestScore) {
            best = bottom;
            bestScore = score;
            first = false;
        }
    }
    return best;
}

}  // namespace slotwise
