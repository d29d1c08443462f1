#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tools/Board.h"

namespace slotwise {

// The ways a person finds the next step, from the easiest up.
enum class Technique : int32_t {
    None = 0,           // nothing beyond reading the board was needed
    SingleSlot = 1,     // an answer fits only one empty slot (or as many slots as copies are left)
    SingleAnswer = 2,   // an empty slot that only one remaining answer fits
    CrossingCheck = 3,  // an answer is struck from a slot because placing it there would leave
                        // a crossing slot with no fitting answer
    Lookahead = 4,      // an answer is struck from a slot because placing it there, and then a
                        // few forced placements, runs into a contradiction anywhere on the board
                        // (a slot with no fitting answer, or an answer with too few slots left)
};
inline constexpr int32_t TECHNIQUE_COUNT = 5;

// Forced placements a lookahead follows before it gives up.
inline constexpr int32_t LOOKAHEAD_PLACEMENTS = 4;

const char* TechniqueName(Technique technique);

struct GradeResult {
    bool solved = false;  // false: the techniques ran out, the level needs guessing
    Technique hardest = Technique::None;
    std::array<int32_t, TECHNIQUE_COUNT> uses{};
    int32_t deductions = 0;  // steps that needed a technique (reading a spelled slot needs none)
    int32_t score = 0;       // effort in tenths: every deduction weighted by its technique and by
                             // how many slots or answers a person compares to find it
    int32_t slots = 0;
    int32_t grade = 0;  // the order of a pack: effort that grows with the reasoning per slot as
                        // well as with the whole (score * 10 / sqrt(slots))
    std::vector<int8_t> cells;        // the digits shown where the solving stopped (-1: empty)
    std::vector<int32_t> emptySlots;  // the slots still empty there
    int64_t looks = 0;                // looks over the whole board: the grading effort
    bool outOfBudget = false;         // the grading stopped at its budget of looks
};

// Solves the level as a player would, with the techniques up to `strongest`, always taking the
// easiest step available. Placing needs agreement with the shown digits (reveals and digits of
// crossing placements); the answers are the multiset of every slot's answer. Every step is a
// sound deduction, so a solved grade also proves that the solution is unique. Stops, unsolved,
// once about `budget` looks over the board are spent.
GradeResult GradeBoard(const Board& board, Technique strongest = Technique::Lookahead,
                       int64_t budget = std::numeric_limits<int64_t>::max());

// Deductions and effort per slot, in hundredths.
int32_t DeductionsPerSlot(const GradeResult& grade);
int32_t EffortPerSlot(const GradeResult& grade);

}  // namespace slotwise
