// Feeds arbitrary bytes to LoadLevelFile. A file that reads must give a board within the grammar,
// and the rules must keep their invariants while a little game is played on it; a file that does
// not read must leave the puzzle state as it was and name the path and a line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/LevelFile.h"
#include "core/Puzzle.h"
#include "core/PuzzleHost.h"

namespace {

using namespace slotwise;

// Aborts instead of returning, so the fuzzer stops on the current input and reports it as a crash;
// the message on stderr tells which rule failed.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// Unlike assert, this still checks when NDEBUG is defined.
void Check(bool ok, const char* what) {
    if (!ok)
        Fail(what);
}

// Holds only what the checks need: the sequence text and the used flag. DashToggle does nothing
// because nothing is drawn.
class Button : public SequenceButton {
  public:
    explicit Button(std::string text) : text_(std::move(text)) {}
    std::string GetTxtStr() const override { return text_; }
    bool GetDetectedState() const override { return detected_; }
    void SetDetectedState(bool detected) override { detected_ = detected; }
    void DashToggle(bool) override {}

  private:
    std::string text_;
    bool detected_ = false;
};

// A host with a board, a panel and a deterministic random source.
class Host : public PuzzleHost {
  public:
    // The generator in Next() would stay at zero forever from a zero state, so the lowest bit of
    // the seed is forced on. The text is kept as a view, so its bytes must outlive the host.
    Host(std::string_view text, uint64_t seed) : text_(text), state_(seed | 1) {}

    void SetCellText(int32_t row, int32_t col, const std::string& text) override {
        // An empty string passes too: it is a cell without a character.
        Check(text.size() <= 1, "a cell shows more than one character");
        cells[{row, col}] = text;
    }
    std::string ReadCellText(int32_t row, int32_t col) const override {
        // Uses find rather than operator[], so reading a cell that was never written gives an
        // empty string and adds no entry.
        auto it = cells.find({row, col});
        return it == cells.end() ? std::string() : it->second;
    }
    void SetCellTextColor(int32_t, int32_t, Rgba) override {}
    void SetSlotSprite(int32_t slot, CellLook) override {
        // slotCount stays 0 until Play() has built the slots, so a sprite set during the build
        // fails here as well.
        Check(slot >= 0 && slot < slotCount, "sprite of a slot that does not exist");
    }
    void PulseCell(int32_t, int32_t, float) override {}
    void CreateSequenceFrame(int32_t frameIndex, int32_t length,
                             const std::vector<std::string>& sequences) override {
        // Frames must arrive in order without gaps: the first has index 0, the next 1.
        Check(frameIndex == frames, "frame index is not the frame count");
        Check(!sequences.empty() && sequences.size() <= MAX_ROW_PER_FRAME, "frame size");
        for (const std::string& s : sequences) {
            Check(static_cast<int32_t>(s.size()) == length, "frame sequence of another length");
            buttons.push_back(std::make_unique<Button>(s));
        }
        ++frames;
    }
    int32_t GetFrameCount() const override { return frames; }
    void ClearFrameHighlights() override {}
    void HighlightFramesOfLength(int32_t) override {}
    void ScrollToFrameOfLength(int32_t) override {}
    void MarkSequenceUsed(const std::string& text) override {
        // Several buttons can carry the same text, so one call marks just the first unused one.
        // With two buttons "123", the first call marks one and the second call marks the other.
        for (auto& b : buttons) {
            if (!b->GetDetectedState() && b->GetTxtStr() == text) {
                b->SetDetectedState(true);
                return;
            }
        }
    }
    void UnmarkSequenceUsed(const std::string& text) override {
        // Frees the first used button with this text, which need not be the one that was touched;
        // buttons with equal text are interchangeable to the checks.
        for (auto& b : buttons) {
            if (b->GetDetectedState() && b->GetTxtStr() == text) {
                b->SetDetectedState(false);
                return;
            }
        }
    }
    void ShowFitCount(const std::string&) override {}
    void ShowAlertAfter(double, const std::string&) override {}
    // Counts the completion at once and ignores the delay, so Play() can stop right after the move
    // that caused it.
    void CompleteLevelAfter(double) override { ++completions; }
    int32_t GetCoinBalance() override { return coins; }
    void SetCoinBalance(int32_t value) override { coins = value; }
    std::optional<std::string> LoadTextResource(const std::string& path) override {
        if (path != "fuzz")
            return std::nullopt;
        return std::string(text_);
    }
    int32_t RandomRange(int32_t minInclusive, int32_t maxExclusive) override {
        Check(minInclusive < maxExclusive, "random draw from an empty range");
        // The upper bound is excluded: for 2 and 5 the width is 3, the remainder is 0 to 2, and
        // the result is 2 to 4. The check above also rules out a remainder by zero.
        return minInclusive +
               static_cast<int32_t>(Next() % static_cast<uint64_t>(maxExclusive - minInclusive));
    }
    void Log(LogLevel, const std::string&) override {}

    // A xorshift step: the sequence depends on the seed alone, so a failing input fails the same
    // way when it is run again.
    uint64_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }

    std::map<std::pair<int32_t, int32_t>, std::string> cells;
    std::vector<std::unique_ptr<Button>> buttons;
    int32_t frames = 0;
    int32_t slotCount = 0;
    int32_t completions = 0;
    int32_t coins = 1 << 30;

  private:
    std::string_view text_;
    uint64_t state_;
};

// The sizes are checked before the loops, which index both grids by rowCount and colCount.
void CheckBoard(const Puzzle& p) {
    Check(p.rowCount >= 1 && p.rowCount <= MAX_BOARD_SIDE, "row count");
    Check(p.colCount >= 1 && p.colCount <= MAX_BOARD_SIDE, "column count");
    Check(p.solutionGrid.Rows() == p.rowCount && p.solutionGrid.Cols() == p.colCount,
          "solution grid size");
    Check(p.revealGrid.Rows() == p.rowCount && p.revealGrid.Cols() == p.colCount,
          "reveal grid size");
    for (int32_t r = 0; r < p.rowCount; ++r) {
        for (int32_t c = 0; c < p.colCount; ++c) {
            const std::string& s = p.solutionGrid.At(r, c);
            Check(s == "-" || (s.size() == 1 && s[0] >= '0' && s[0] <= '9'), "cell text");
            const int32_t v = p.revealGrid.At(r, c);
            Check(v == 0 || v == 1, "reveal flag");
        }
    }
}

// Runs after each move and compares the puzzle's own bookkeeping with counts made afresh from its
// slots and the host's buttons.
void CheckPlay(const Puzzle& p, const Host& host) {
    int32_t filled = 0;
    for (const Slot& slot : p.slots) {
        // A slot is either empty or filled over its whole length; a partly placed sequence is an
        // error.
        Check(slot.placed.empty() || slot.placed.size() == slot.cells.size(), "placed length");
        filled += slot.placed.empty() ? 0 : 1;
    }
    Check(p.fitCount == filled, "fit count is not the number of filled slots");
    // With no slots at all, -1 is the one value that passes.
    Check(p.selectedSlot >= -1 && p.selectedSlot < static_cast<int32_t>(p.slots.size()),
          "selected slot");
    // Per sequence text, no more used buttons than slots holding it.
    std::map<std::string, int32_t> balance;
    for (const Slot& slot : p.slots)
        if (!slot.placed.empty())
            ++balance[slot.placed];
    // Two slots holding "123" and one used "123" button leave 2 - 1 = 1, which is allowed. A used
    // button whose text is in no slot leaves -1 and fails below.
    for (const auto& b : host.buttons)
        if (b->GetDetectedState())
            --balance[b->GetTxtStr()];
    for (const auto& [text, n] : balance)
        Check(n >= 0, "more used buttons than filled slots");
    Check(host.completions <= 1, "level completed twice");
}

// Prepares the board in the order the steps depend on: the open grid, the revealed characters on
// the host, then the slots and their panel. After that it makes up to 48 pseudo-random moves.
void Play(Puzzle& p, Host& host) {
    // Must come first, as the loop below reads openGrid.
    p.BuildOpenGrid();
    for (int32_t r = 0; r < p.rowCount; ++r)
        for (int32_t c = 0; c < p.colCount; ++c)
            if (p.openGrid.At(r, c) == 1 && p.revealGrid.At(r, c) == 1)
                host.cells[{r, c}] = p.solutionGrid.At(r, c);
    p.BuildSlotsAndCatalogue();
    // Set before the first move, because SetSlotSprite() checks slot indexes against it.
    host.slotCount = static_cast<int32_t>(p.slots.size());
    size_t sequences = 0;
    for (const auto& group : p.sequenceGroups)
        sequences += group.size();
    Check(sequences == p.slots.size(), "catalogue holds one sequence per slot");
    Check(host.buttons.size() == p.slots.size(), "panel holds one button per slot");
    for (const Slot& slot : p.slots) {
        Check(slot.cells.size() >= 3 && slot.answer.size() == slot.cells.size(), "slot shape");
    }

    for (int step = 0; step < 48 && host.completions == 0; ++step) {
        // One draw decides the whole move: the remainder by 6 picks the action, and higher bits
        // pick the cell or button. Selecting and touching have two cases each, so they come up
        // about twice as often as deleting or a hint.
        const uint64_t r = host.Next();
        switch (r % 6) {
            case 0:
            case 1:
                // The + 1 lets the row and column fall one past the board: with 5 rows the draw
                // gives 0 to 5, and row 5 does not exist. Such a touch must be harmless too.
                p.SelectSlotAtCell(static_cast<int32_t>((r >> 8) % (p.rowCount + 1)),
                                   static_cast<int32_t>((r >> 16) % (p.colCount + 1)));
                break;
            case 2:
            case 3:
                // Without buttons the remainder below would divide by zero.
                if (!host.buttons.empty()) {
                    Button& b = *host.buttons[(r >> 8) % host.buttons.size()];
                    if (!b.GetDetectedState()) {
                        // The gate is closed before the touch, so finding it still closed
                        // afterwards means the touch did not reopen it. The block below then plays
                        // the part of the player closing the dialog, unless the level is complete.
                        p.touchAllowed = false;
                        p.TxtTouch(b);
                        if (!p.touchAllowed && host.completions == 0) {
                            p.touchAllowed = true;  // the message dialog is closed
                            p.Reset();
                        }
                    }
                }
                break;
            case 4:
                p.DeleteFillStr();
                break;
            case 5:
                // Closed beforehand so that the check proves ShowHint() opened it itself.
                p.touchAllowed = false;
                p.ShowHint();
                Check(p.touchAllowed, "hint leaves the gate closed");
                break;
        }
        // Also runs after the move that completes the level, before the loop condition ends the
        // game.
        CheckPlay(p, host);
    }
}

}  // namespace

// The fuzzer calls this once per input. Host and puzzle are local, so nothing carries over from
// one input to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Every input byte is mixed into the seed, so the moves follow from the file itself and need
    // no bytes set aside for them.
    uint64_t seed = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i)
        seed = (seed ^ data[i]) * 1099511628211ull;

    Host host(text, seed);
    Puzzle puzzle(host);
    // "fuzz" is the one path for which the host returns the input text.
    std::optional<LevelError> error = puzzle.LoadLevelFile("fuzz");

    // Carriage returns are dropped wherever they stand.
    std::string noCr;
    for (char ch : text)
        if (ch != '\r')
            noCr.push_back(ch);
    // Parses directly, without host or puzzle, but under the same path, so that verdict, error and
    // grids can be compared with the load above.
    LevelParse plain = ParseLevelText("fuzz", noCr);
    Check(plain.Ok() == !error.has_value(), "a carriage return changed the verdict");

    if (error) {
        Check(error->path == "fuzz", "error path");
        // The line may be one past the tallest board, where a surplus row would stand.
        Check(error->line >= 1 && error->line <= MAX_BOARD_SIDE + 1, "error line");
        Check(!error->reason.empty(), "error reason");
        Check(error->line == plain.error.line && error->reason == plain.error.reason,
              "a carriage return changed the error");
        // The puzzle was built just above, so "unchanged" means the values of a new Puzzle: 5 by 5
        // with empty grids. If those defaults change, this check must follow.
        Check(puzzle.rowCount == 5 && puzzle.colCount == 5 && puzzle.solutionGrid.Empty() &&
                  puzzle.revealGrid.Empty(),
              "a failed load changed the puzzle state");
        return 0;
    }
    CheckBoard(puzzle);
    // Reading plain.level relies on the verdict check above: the load succeeded, so this parse did
    // too.
    Check(plain.level->solutionGrid == puzzle.solutionGrid &&
              plain.level->revealGrid == puzzle.revealGrid,
          "a carriage return changed the board");
    // A final line feed is ignored.
    LevelParse withLf = ParseLevelText("fuzz", std::string(text) + "\n");
    // Ok() is tested first, so the level is read only after a successful parse. The line feed is
    // added to the original text, carriage returns included.
    Check(withLf.Ok() && withLf.level->solutionGrid == puzzle.solutionGrid,
          "a final line feed changed the board");

    // Comes last, so the grids are compared as loaded, before any move.
    Play(puzzle, host);
    return 0;
}
