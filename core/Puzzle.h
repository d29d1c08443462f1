#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/LevelFile.h"
#include "core/PuzzleHost.h"
#include "core/Rules.h"
#include "core/Types.h"

namespace slotwise {

// The puzzle state of one visit of the game screen and every rule that works on it. It reaches
// the outside only through its host. All calls come from one thread, one at a time.
class Puzzle {
  public:
    explicit Puzzle(PuzzleHost& host) : host_(host) {}

    Puzzle(const Puzzle&) = delete;
    Puzzle& operator=(const Puzzle&) = delete;

    // ---- Puzzle state -------------------------------------------------------------------------
    int32_t rowCount = 5;
    int32_t colCount = 5;
    Grid<std::string> solutionGrid;  // "-" for a blocked cell
    Grid<int32_t> openGrid;          // -1 blocked, 1 open
    Grid<int32_t> revealGrid;        // 0 normal, 1 shown from the start, 2 revealed by a hint
    std::vector<Slot> slots;         // index is the slot number
    int32_t selectedSlot = -1;       // -1 when no slot is selected
    int32_t currLength = 0;          // answer length of the slot selected last
    int32_t fitCount = 0;            // number of slots that hold a sequence
    std::vector<std::vector<std::string>> sequenceGroups;  // ascending length
    bool touchAllowed = true;                              // the input gate

    void SetTouchAllowedState(bool allowed) { touchAllowed = allowed; }
    bool GetTouchAllowedState() const { return touchAllowed; }

    // ---- Level file and board model -----------------------------------------------------------

    // Reads the level file at the resource path. On success sets rowCount, colCount,
    // solutionGrid and revealGrid and returns nullopt. On a missing resource or a file outside
    // the grammar returns the error (also written to the log) and changes nothing.
    std::optional<LevelError> LoadLevelFile(const std::string& path);

    // openGrid from solutionGrid.
    void BuildOpenGrid();

    // ---- Slots and sequence catalogue ---------------------------------------------------------

    // The whole catalogue step of the set-up: BuildSlots, ShowFitCount("0/<n>"),
    // GroupSequencesByLength, ShuffleSequences(group, SHUFFLE_FACTOR) on each group, CreateFrames.
    void BuildSlotsAndCatalogue();

    // Appends every slot of the board to slots: row slots, then column slots.
    void BuildSlots();

    // Fills sequenceGroups from slots.
    void GroupSequencesByLength();

    // Inserts value into the ascending list unless it is already there.
    static void InsertSortedUnique(std::vector<int32_t>& lengths, int32_t value);

    // n × factor truncated toward zero, computed in 32-bit floating point.
    static int32_t ShuffleSwapCount(int32_t n, float factor);

    // ShuffleSwapCount(n, factor) swaps, each of the entries at a and b, drawn in that order
    // with RandomRange(0, n).
    void ShuffleSequences(std::vector<std::string>& group, float factor);

    // The entries of group from start up to, not including, min(start + count, size).
    static std::vector<std::string> SliceSequences(const std::vector<std::string>& group,
                                                   int32_t start, int32_t count);

    // For each group in order, its frames of at most MAX_ROW_PER_FRAME sequences:
    // CreateSequenceFrame(GetFrameCount(), length, slice).
    void CreateFrames();

    // "<fitCount>/<number of slots>".
    std::string FitCountText() const;

    // ---- Slot selection -----------------------------------------------------------------------

    // Selects a slot through the cell. Where a row slot and a column slot cross: both empty,
    // RandomRange(0, 2) picks (0 the row slot, 1 the column slot); only the row slot empty, the
    // row slot; otherwise the column slot. Logs the chosen slot's answer.
    void SelectSlotAtCell(int32_t row, int32_t col);

    // Deselects and clears the panel highlights.
    void Reset();

    // ---- Placing and removing -----------------------------------------------------------------

    // A tap on a free sequence button. Refusals open a message dialog and change nothing.
    // A sequence that fits a slot which already holds one replaces it: the old sequence's button
    // becomes free, this one used, and the fit count stays.
    void TxtTouch(SequenceButton& button);

    // One character per cell ("-" where empty), or "" when no cell shows anything.
    std::string ReadSlotPattern(int32_t slot) const;

    // True when sequence agrees with every non-dash character of pattern.
    static bool IsCompatible(const std::string& sequence, const std::string& pattern);

    // Writes the button's sequence into the selected slot (whose cells are `cells`), marks the
    // button used, counts the fit, runs CheckDoubleFit and detects completion.
    void PlaceSequence(SequenceButton& button, const std::vector<CellCoord>& cells);

    // The shown texts of the cells, lower-cased, concatenated; an empty cell adds nothing.
    std::string ReadSlotText(const std::vector<CellCoord>& cells) const;

    // Fills the first empty slot whose cells spell its answer, if any.
    void CheckDoubleFit();

    // Removes the sequence of the selected slot, clearing its unprotected cells.
    void DeleteFillStr();

    // True when no slot other than `excluded` both holds a sequence and passes through the cell.
    bool IsCellFreeOfOtherSlots(int32_t excluded, int32_t row, int32_t col) const;

    // ---- Hints --------------------------------------------------------------------------------

    // Takes COIN_PER_HINT coins and reveals one random not yet revealed cell of an empty slot.
    void ShowHint();

  private:
    PuzzleHost& host_;
};

}  // namespace slotwise
