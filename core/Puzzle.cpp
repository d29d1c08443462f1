/*
 * Runs play on one board: it loads a level, offers the answers as shuffled sequences, and handles
 * selecting, placing, removing and hints. Set-up goes in order: LoadLevelFile, BuildOpenGrid, then
 * BuildSlotsAndCatalogue, each using what the one before left in the members. In play,
 * SelectSlotAtCell sets selectedSlot, which TxtTouch and DeleteFillStr act on. The text in the
 * cells lives with host_ and is read back from there, while a slot's placed string tells whether
 * it is filled, and fitCount moves with it.
 */
#include "core/Puzzle.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace slotwise {

namespace {

std::string ToLower(std::string text) {
    for (char& ch : text) {
        // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
        // first.
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return text;
}

bool SlotHasCell(const Slot& slot, int32_t row, int32_t col) {
    return std::any_of(slot.cells.begin(), slot.cells.end(),
                       [&](const CellCoord& cell) { return cell.row == row && cell.col == col; });
}

}  // namespace

// ---- Level file and board model ---------------------------------------------------------------

std::optional<LevelError> Puzzle::LoadLevelFile(const std::string& path) {
    TextRead read = host_.ReadTextResource(path, MAX_LEVEL_FILE_BYTES);
    LevelError error;
    if (!read.text) {
        error = UnreadableLevelResource(path, read.problem);
    } else {
        LevelParse parse = ParseLevelText(path, *read.text);
        if (parse.Ok()) {
            // The members change only once the whole text has parsed, so a failed load leaves the
            // previous board's grids as they were.
            rowCount = parse.level->rowCount;
            colCount = parse.level->colCount;
            solutionGrid = std::move(parse.level->solutionGrid);
            revealGrid = std::move(parse.level->revealGrid);
            return std::nullopt;
        }
        error = std::move(parse.error);
    }
    host_.Log(LogLevel::Error, error.Message());
    return error;
}

// Must run again after each load, since ScanSlots reads openGrid for the size and the runs.
void Puzzle::BuildOpenGrid() {
    openGrid = BuildOpenGridFrom(solutionGrid);
}

// ---- Slots and sequence catalogue -------------------------------------------------------------

void Puzzle::BuildSlotsAndCatalogue() {
    // Slots come first: the fit count shows their number, and the groups are made from their
    // answers.
    BuildSlots();
    host_.ShowFitCount(FitCountText());
    GroupSequencesByLength();
    for (std::vector<std::string>& group : sequenceGroups) {
        ShuffleSequences(group, SHUFFLE_FACTOR);
    }
    CreateFrames();
}

// Appends to slots, so it expects the list to be empty; a second call would enter every slot
// again.
void Puzzle::BuildSlots() {
    std::vector<Slot> found = ScanSlots(solutionGrid, openGrid);
    slots.insert(slots.end(), std::make_move_iterator(found.begin()),
                 std::make_move_iterator(found.end()));
}

// Makes one group per answer length, shortest first. Slots with equal answers each add an entry,
// so there are as many sequences as slots: answers of 4, 3 and 4 digits give a group of one and a
// group of two.
void Puzzle::GroupSequencesByLength() {
    std::vector<int32_t> lengths;
    for (const Slot& slot : slots) {
        InsertSortedUnique(lengths, static_cast<int32_t>(slot.answer.size()));
    }
    for (int32_t length : lengths) {
        std::vector<std::string> group;
        for (const Slot& slot : slots) {
            if (static_cast<int32_t>(slot.answer.size()) == length) {
                group.push_back(slot.answer);
            }
        }
        sequenceGroups.push_back(std::move(group));
    }
}

void Puzzle::InsertSortedUnique(std::vector<int32_t>& lengths, int32_t value) {
    for (auto it = lengths.begin(); it != lengths.end(); ++it) {
        if (*it == value) {
            return;
        }
        if (*it > value) {
            // Inserting invalidates the iterator, so the loop must not go on after this.
            lengths.insert(it, value);
            return;
        }
    }
    lengths.push_back(value);
}

// The cast drops the fraction: 7 sequences with a factor of 1.5 give 10.5, so 10 swaps.
int32_t Puzzle::ShuffleSwapCount(int32_t n, float factor) {
    // volatile keeps the product in a 32-bit float even where the compiler could widen it.
    volatile float product = static_cast<float>(n) * factor;
    return static_cast<int32_t>(product);
}

void Puzzle::ShuffleSequences(std::vector<std::string>& group, float factor) {
    const int32_t n = static_cast<int32_t>(group.size());
    const int32_t swaps = ShuffleSwapCount(n, factor);
    for (int32_t i = 0; i < swaps; ++i) {
        // Both numbers are drawn before either is checked, so each turn uses two draws from the
        // random source, even when it swaps nothing.
        const int32_t a = host_.RandomRange(0, n);
        const int32_t b = host_.RandomRange(0, n);
        // A random source outside its range must not corrupt memory: such a draw swaps nothing.
        if (a < 0 || a >= n || b < 0 || b >= n) {
            continue;
        }
        std::swap(group[a], group[b]);
    }
}

// Clamps the range to the group, adding in 64 bits so that start + count cannot overflow. From 7
// sequences, start 5 and count 5 give from = 5 and to = 7, the last two; a start past the end
// gives an empty list.
std::vector<std::string> Puzzle::SliceSequences(const std::vector<std::string>& group,
                                                int32_t start, int32_t count) {
    const int64_t size = static_cast<int64_t>(group.size());
    const int64_t from = std::clamp<int64_t>(start, 0, size);
    const int64_t to = std::clamp<int64_t>(static_cast<int64_t>(start) + count, from, size);
    return std::vector<std::string>(group.begin() + from, group.begin() + to);
}

void Puzzle::CreateFrames() {
    for (const std::vector<std::string>& group : sequenceGroups) {
        if (group.empty()) {
            continue;
        }
        const int32_t n = static_cast<int32_t>(group.size());
        const int32_t length = static_cast<int32_t>(group.front().size());
        // Rounds up so that a partial frame is counted: with 12 sequences and 5 rows per frame, 12
        // / 5 is 2 and the remainder adds one, and SliceSequences gives the third frame the last
        // 2.
        const int32_t frames = n / MAX_ROW_PER_FRAME + (n % MAX_ROW_PER_FRAME != 0 ? 1 : 0);
        for (int32_t k = 0; k < frames; ++k) {
            host_.CreateSequenceFrame(
                host_.GetFrameCount(), length,
                SliceSequences(group, k * MAX_ROW_PER_FRAME, MAX_ROW_PER_FRAME));
        }
    }
}

std::string Puzzle::FitCountText() const {
    return std::to_string(fitCount) + "/" + std::to_string(slots.size());
}

// ---- Slot selection ---------------------------------------------------------------------------

void Puzzle::SelectSlotAtCell(int32_t row, int32_t col) {
    // A cell lies in at most one row slot and one column slot; row slots come first.
    std::vector<int32_t> candidates;
    for (size_t i = 0; i < slots.size() && candidates.size() < 2; ++i) {
        if (SlotHasCell(slots[i], row, col)) {
            candidates.push_back(static_cast<int32_t>(i));
        }
    }
    if (candidates.empty()) {
        return;
    }
    int32_t chosen = candidates[0];
    if (candidates.size() == 2) {
        const bool rowEmpty = slots[candidates[0]].placed.empty();
        const bool colEmpty = slots[candidates[1]].placed.empty();
        // An empty slot is preferred to a filled one, and chance decides between two empty ones.
        // When both are filled the last branch takes the column slot.
        if (rowEmpty && colEmpty) {
            chosen = host_.RandomRange(0, 2) == 0 ? candidates[0] : candidates[1];
        } else if (rowEmpty) {
            chosen = candidates[0];
        } else {
            chosen = candidates[1];
        }
    }
    // The old slot goes back to Normal before the new one turns Selected, so a cell the two share
    // is left with the later look.
    if (selectedSlot >= 0 && selectedSlot != chosen) {
        host_.SetSlotSprite(selectedSlot, CellLook::Normal);
        host_.ClearFrameHighlights();
    }
    const Slot& slot = slots[chosen];
    host_.SetSlotSprite(chosen, CellLook::Selected);
    host_.HighlightFramesOfLength(static_cast<int32_t>(slot.cells.size()));
    selectedSlot = chosen;
    // Set together with selectedSlot; TxtTouch compares a sequence's length with it.
    currLength = static_cast<int32_t>(slot.answer.size());
    host_.Log(LogLevel::Info, slot.answer);
    host_.ScrollToFrameOfLength(currLength);
}

// Ends the selection and may be called when there is none. currLength keeps its old value, which
// does no harm because TxtTouch tests selectedSlot first.
void Puzzle::Reset() {
    if (selectedSlot >= 0) {
        host_.SetSlotSprite(selectedSlot, CellLook::Normal);
        selectedSlot = -1;
    }
    host_.ClearFrameHighlights();
}

// ---- Placing and removing ---------------------------------------------------------------------

void Puzzle::TxtTouch(SequenceButton& button) {
    if (selectedSlot < 0) {
        host_.ShowAlertAfter(SELECT_FIRST_ALERT_DELAY, MSG_SELECT_CELLS_FIRST);
        return;
    }
    const std::string sequence = ToLower(button.GetTxtStr());
    const std::string pattern = ReadSlotPattern(selectedSlot);
    // The length must be checked here, since IsCompatible looks only at the pattern's positions
    // and would accept a longer sequence.
    if (static_cast<size_t>(currLength) != sequence.size()) {
        host_.ShowAlertAfter(NO_FIT_ALERT_DELAY, MSG_SEQUENCE_DOES_NOT_FIT);
        return;
    }
    // An empty pattern means that no cell of the slot shows text, so any sequence of the right
    // length fits. The slot's answer is not consulted: agreement with the shown digits is enough.
    if (pattern.empty()) {
        host_.Log(LogLevel::Info, LOG_EMPTY_FIT_IN);
    } else if (IsCompatible(sequence, pattern)) {
        host_.Log(LogLevel::Info, LOG_FIT_IN);
    } else {
        host_.ShowAlertAfter(NO_FIT_ALERT_DELAY, MSG_SEQUENCE_DOES_NOT_FIT);
        return;
    }
    PlaceSequence(button, slots[selectedSlot].cells);
}

// Gives one mark per cell, '-' where nothing is shown: cells "4", "" and "7" read as "4-7". An
// index outside slots and a slot showing nothing both give "".
std::string Puzzle::ReadSlotPattern(int32_t slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) {
        return std::string();
    }
    std::string pattern;
    bool anyShown = false;
    for (const CellCoord& cell : slots[slot].cells) {
        std::string text = host_.ReadCellText(cell.row, cell.col);
        if (text.empty()) {
            pattern += '-';
        } else {
            anyShown = true;
            pattern += text;
        }
    }
    return anyShown ? pattern : std::string();
}

// A '-' matches anything, so "4-7" accepts "427" and refuses "527". An empty pattern accepts every
// sequence.
bool Puzzle::IsCompatible(const std::string& sequence, const std::string& pattern) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '-') {
            continue;
        }
        if (i >= sequence.size() || sequence[i] != pattern[i]) {
            return false;
        }
    }
    return true;
}

void Puzzle::PlaceSequence(SequenceButton& button, const std::vector<CellCoord>& cells) {
    if (selectedSlot < 0 || static_cast<size_t>(selectedSlot) >= slots.size()) {
        return;
    }
    const std::string text = button.GetTxtStr();
    Slot& slot = slots[selectedSlot];
    // A slot that already holds a sequence swaps it for this one: the fit count stays, and the
    // old sequence's button is freed so every filled slot keeps accounting for one used button.
    const bool replacing = !slot.placed.empty();
    if (replacing) {
        // Must come before the new button is marked below: if the same sequence is placed again,
        // its button has to end up used, not freed.
        host_.UnmarkSequenceUsed(slot.placed);
    }
    // Set before CheckDoubleFit runs, which skips filled slots; otherwise this slot could be
    // counted a second time.
    slot.placed = text;
    for (size_t i = 0; i < cells.size() && i < text.size(); ++i) {
        host_.SetCellText(cells[i].row, cells[i].col, std::string(1, text[i]));
    }
    // Clears selectedSlot, but the references slot and cells stay valid because the slots list
    // itself does not change.
    Reset();
    button.SetDetectedState(true);
    button.DashToggle(true);
    if (!replacing) {
        ++fitCount;
    }
    // Runs after the cells hold their new text and before the count is shown, so a slot completed
    // by this placement is in the number shown and in the completion test.
    CheckDoubleFit();
    host_.ShowFitCount(FitCountText());
    if (static_cast<size_t>(fitCount) == slots.size()) {
        touchAllowed = false;
        host_.Log(LogLevel::Info, LOG_COMPLETED);
        host_.CompleteLevelAfter(COMPLETE_LEVEL_DELAY);
    } else {
        touchAllowed = true;
    }
}

// An empty cell adds nothing, so a partly filled slot gives a text shorter than its answer and
// cannot equal it in CheckDoubleFit.
std::string Puzzle::ReadSlotText(const std::vector<CellCoord>& cells) const {
    std::string text;
    for (const CellCoord& cell : cells) {
        text += host_.ReadCellText(cell.row, cell.col);
    }
    return text;
}

// Placing a sequence can fill the last gap of a crossing slot. The first empty slot whose cells
// now spell its answer is taken as placed too, its sequence is marked used, and the search ends
// there, so fitCount rises by at most one here.
void Puzzle::CheckDoubleFit() {
    for (Slot& slot : slots) {
        if (!slot.placed.empty()) {
            continue;
        }
        std::string text = ReadSlotText(slot.cells);
        if (text != slot.answer) {
            continue;
        }
        host_.Log(LogLevel::Info, LOG_DOUBLE_FIT);
        slot.placed = std::move(text);
        host_.MarkSequenceUsed(slot.answer);
        Reset();
        ++fitCount;
        return;
    }
}

void Puzzle::DeleteFillStr() {
    if (selectedSlot < 0 || static_cast<size_t>(selectedSlot) >= slots.size()) {
        return;
    }
    Slot& slot = slots[selectedSlot];
    if (slot.placed.empty()) {
        return;
    }
    --fitCount;
    host_.ShowFitCount(FitCountText());
    // The text is kept for UnmarkSequenceUsed below. A moved-from string has no guaranteed
    // content, so clear() is needed: an empty placed is what marks the slot as unfilled.
    const std::string old = std::move(slot.placed);
    slot.placed.clear();
    for (const CellCoord& cell : slot.cells) {
        const int32_t reveal =
            revealGrid.Contains(cell.row, cell.col) ? revealGrid.At(cell.row, cell.col) : 0;
        // Cells shown from the start (1) or by a hint (2) keep their text, and so do those another
        // filled slot runs through. If "427" is removed and a filled column crosses its middle
        // cell, 4 and 7 go and 2 stays.
        if (reveal != 1 && reveal != 2 &&
            IsCellFreeOfOtherSlots(selectedSlot, cell.row, cell.col)) {
            host_.SetCellText(cell.row, cell.col, std::string());
        }
    }
    host_.UnmarkSequenceUsed(old);
    Reset();
}

bool Puzzle::IsCellFreeOfOtherSlots(int32_t excluded, int32_t row, int32_t col) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        if (static_cast<int32_t>(i) == excluded || slot.placed.empty() || slot.cells.empty()) {
            continue;
        }
        const CellCoord& first = slot.cells.front();
        const CellCoord& last = slot.cells.back();
        // A slot is a straight run with its cells in rising order, so its first and last cell
        // bound exactly its own cells. For a row slot in row 2 from column 1 to 4, (2,3) lies
        // inside and (3,3) does not.
        if (first.row <= row && row <= last.row && first.col <= col && col <= last.col) {
            return false;
        }
    }
    return true;
}

// ---- Hints ------------------------------------------------------------------------------------

void Puzzle::ShowHint() {
    // A hand-edited balance near the bottom of the 32-bit range stops there instead of wrapping.
    const int64_t balance = static_cast<int64_t>(host_.GetCoinBalance()) - COIN_PER_HINT;
    host_.SetCoinBalance(
        static_cast<int32_t>(std::max<int64_t>(balance, std::numeric_limits<int32_t>::min())));
    std::vector<CellCoord> candidates;
    // Collects the cells of unfilled slots that are neither shown from the start nor hinted
    // before. A cell where two unfilled slots cross is entered twice, so it is twice as likely to
    // be drawn.
    for (const Slot& slot : slots) {
        if (!slot.placed.empty()) {
            continue;
        }
        for (const CellCoord& cell : slot.cells) {
            if (revealGrid.Contains(cell.row, cell.col) && revealGrid.At(cell.row, cell.col) == 0) {
                candidates.push_back(cell);
            }
        }
    }
    if (!candidates.empty()) {
        const int32_t count = static_cast<int32_t>(candidates.size());
        // The clamp keeps the index valid even if the random source leaves its range; count is at
        // least 1 here, so the upper bound is not negative.
        const int32_t index = std::clamp(host_.RandomRange(0, count), 0, count - 1);
        const CellCoord cell = candidates[index];
        host_.SetCellText(cell.row, cell.col, solutionGrid.At(cell.row, cell.col));
        host_.SetCellTextColor(cell.row, cell.col, HINT_COLOR);
        // The 2 keeps later hints from choosing this cell and DeleteFillStr from clearing it.
        revealGrid.At(cell.row, cell.col) = 2;
        host_.PulseCell(cell.row, cell.col, HINT_PULSE_SECONDS);
    }
    // Touch is allowed again even when no cell was left to reveal.
    touchAllowed = true;
}

}  // namespace slotwise
