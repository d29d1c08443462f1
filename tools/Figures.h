#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/Board.h"

namespace slotwise {

// What a player meets in a level beyond its difficulty: how the panel reads and how the board
// hangs together.
struct LevelFigures {
    int32_t slots = 0;
    int32_t distinctDigits = 0;    // different digits in the solution
    int32_t nearPairs = 0;         // pairs of same-length answers one changed digit apart
    int32_t repeatedAnswers = 0;   // answers that equal an answer of an earlier slot
    int32_t largestGroup = 0;      // most answers of one length (the longest frame of the panel)
    int32_t longestAnswer = 0;     // digits of the longest answer
    int32_t slotGroups = 0;        // groups of slots joined by shared cells
    int32_t lonelySlots = 0;       // slots that cross no other slot
    int32_t crossingPermille = 0;  // share of open cells that lie in two slots
    int32_t openPermille = 0;      // share of the board's cells that are open
    bool symmetric = false;        // the blocked cells repeat under a turn or a mirror
};

LevelFigures MeasureLevel(const Board& board);

// The groups of slots joined by shared cells: each slot's group number, numbered in slot order;
// sizes[g] is the number of slots in group g.
std::vector<int32_t> SlotGroups(const std::vector<BoardSlot>& slots, int32_t cellCount,
                                std::vector<int32_t>& sizes);

// The means of the first, the middle and the last tenth of a series (at least one value each).
struct Tenths {
    double first = 0.0;
    double middle = 0.0;
    double last = 0.0;
};
Tenths TenthMeans(const std::vector<double>& values);

// The means of the ten tenths of a series, first to last (a series shorter than ten gives fewer).
std::vector<double> TenthMeansAll(const std::vector<double>& values);

// The rank of each value from 0 (ties get their mean rank).
std::vector<double> Ranks(const std::vector<double>& values);

// Spearman's rank correlation of two equally long series (ties get their mean rank); 0 when
// either series is constant or shorter than two.
double RankCorrelation(const std::vector<double>& xs, const std::vector<double>& ys);

}  // namespace slotwise

namespace slotwise {

// The figures of every pack of a level folder (the one holding Pack0 to Pack6), one block of
// lines per pack: the techniques the levels need, deductions and grade at the start, middle and
// end of the pack with their rank correlation to the level number, repeated blocked patterns,
// digits, answer group sizes and lengths, and how the slots hang together. Files that cannot be
// read are counted, not measured.
std::string FormatPackFigures(const std::string& folder);

}  // namespace slotwise
