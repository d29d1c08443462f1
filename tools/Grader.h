#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tools/Board.h"

namespace slotwise {

// The ways a person finds the next step, in the order a person reaches for them.
enum class Technique : int32_t {
    None = 0,           // nothing beyond reading the board was needed
    SingleAnswer = 1,   // an empty slot that only one remaining answer fits
    SingleSlot = 2,     // an answer that fits only one empty slot (or as many slots as copies
                        // are left)
    CrossingCheck = 3,  // an answer is struck from a slot because placing it there would leave
                        // a crossing slot with no fitting answer
    CrossingGroup = 4,  // an answer is struck from a slot because placing it there leaves the
                        // slots crossing it unable to be filled together: they need more copies
                        // of their answers than are left, or one is left a single answer that
                        // empties a slot crossing it
    ShortTrial = 5,     // an answer is struck from a slot because placing it there, and then at
                        // most SHORT_TRIAL_PLACEMENTS single placements, runs into a
                        // contradiction anywhere on the board
    DeepChain = 6,      // as a short trial, but the chain is longer (up to
                        // DEEP_CHAIN_PLACEMENTS steps) and may need crossing checks on the way
};
inline constexpr int32_t TECHNIQUE_COUNT = 7;
inline constexpr Technique STRONGEST_TECHNIQUE = Technique::DeepChain;

// Forced placements a short trial follows, and steps a deep chain follows, before giving up.
inline constexpr int32_t SHORT_TRIAL_PLACEMENTS = 3;
inline constexpr int32_t DEEP_CHAIN_PLACEMENTS = 12;

const char* TechniqueName(Technique technique);

struct GradeResult {
    bool solved = false;  // false: the techniques ran out, the level needs guessing
    Technique hardest = Technique::None;
    std::array<int32_t, TECHNIQUE_COUNT> uses{};
    int32_t deductions = 0;  // steps that needed a technique (reading a spelled slot needs none)
    int32_t score = 0;       // effort in tenths: every deduction weighted by its technique and by
                             // how many answers, slots and crossings a person compares to find it
    int32_t slots = 0;
    int32_t grade = 0;  // the order of a pack: the effort of the whole solving path (the score)
    std::vector<int8_t> cells;        // the digits shown where the solving stopped (-1: empty)
    std::vector<int32_t> emptySlots;  // the slots still empty there
    int64_t looks = 0;                // looks over the whole board: the grading effort
    bool outOfBudget = false;         // the grading stopped at its budget of looks
};

// Solves the level as a player would, with the techniques up to `strongest`: always the simplest
// technique that finds a step, and of its steps the one that costs the least effort to find.
// Placing needs agreement with the shown digits (reveals and digits of crossing placements); the
// answers are the multiset of every slot's answer. Every step is a sound deduction, so a solved
// grade also proves that the solution is unique. Stops, unsolved, once about `budget` looks over
// the board are spent.
GradeResult GradeBoard(const Board& board, Technique strongest = STRONGEST_TECHNIQUE,
                       int64_t budget = std::numeric_limits<int64_t>::max());

// Deductions and effort per slot, in hundredths.
int32_t DeductionsPerSlot(const GradeResult& grade);
int32_t EffortPerSlot(const GradeResult& grade);

}  // namespace slotwise
