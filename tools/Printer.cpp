/*
 * Loads one level through the puzzle rules with no screen behind them and turns the resulting
 * state into a text listing. PrintLevel hands a recording host to the puzzle, which calls back
 * into it for file text, random numbers and panel output. The listing then combines two sources:
 * the puzzle's own grids, slots and groups, and the frames and fit count the host recorded.
 * Loading must succeed before the two build steps, and both of those must finish before anything
 * is read out.
 */
#include "tools/Printer.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/FileText.h"
#include "core/Puzzle.h"
#include "tools/Rng.h"

namespace slotwise {

namespace {

// A host without a screen: it reads files from disk, draws from a seeded random source and
// records what the panel is asked to show.
class PrintingHost : public PuzzleHost {
  public:
    explicit PrintingHost(uint64_t seed) : rng_(seed) {}

    // The arguments of one CreateSequenceFrame call, copied so they can be listed after the puzzle
    // has finished building.
    struct Frame {
        int32_t index = 0;
        int32_t length = 0;
        std::vector<std::string> sequences;
    };

    std::vector<Frame> frames;
    std::string fitCount;
    std::string log;

    // Calls that only affect the display do nothing here, since the listing takes cell contents
    // from the puzzle's grids.
    void SetCellText(int32_t, int32_t, const std::string&) override {}
    std::string ReadCellText(int32_t, int32_t) const override { return {}; }
    void SetCellTextColor(int32_t, int32_t, Rgba) override {}
    void SetSlotSprite(int32_t, CellLook) override {}
    void PulseCell(int32_t, int32_t, float) override {}

    void CreateSequenceFrame(int32_t frameIndex, int32_t length,
                             const std::vector<std::string>& sequences) override {
        frames.push_back(Frame{frameIndex, length, sequences});
    }
    // Counts the frames recorded so far, so the answer grows with every CreateSequenceFrame call.
    int32_t GetFrameCount() const override { return static_cast<int32_t>(frames.size()); }
    void ClearFrameHighlights() override {}
    void HighlightFramesOfLength(int32_t) override {}
    void ScrollToFrameOfLength(int32_t) override {}
    void MarkSequenceUsed(const std::string&) override {}
    void UnmarkSequenceUsed(const std::string&) override {}

    void ShowFitCount(const std::string& text) override { fitCount = text; }
    void ShowAlertAfter(double, const std::string&) override {}
    void CompleteLevelAfter(double) override {}

    int32_t GetCoinBalance() override { return 0; }
    void SetCoinBalance(int32_t) override {}

    // Passes on only the text; the fault and the problem message of the read are dropped, unlike
    // in ReadTextResource.
    std::optional<std::string> LoadTextResource(const std::string& path) override {
        return ReadFileText(path, MAX_LEVEL_FILE_BYTES).text;
    }
    TextRead ReadTextResource(const std::string& path, size_t maxBytes) override {
        FileText read = ReadFileText(path, maxBytes);
        // A missing file gets this fixed wording, while other faults keep the message from the
        // read.
        if (read.fault == FileFault::Missing) {
            return {std::nullopt, "missing resource"};
        }
        return {std::move(read.text), read.problem};
    }
    int32_t RandomRange(int32_t minInclusive, int32_t maxExclusive) override {
        // An empty or reversed range returns the lower bound without drawing, so it leaves the
        // random sequence where it was.
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        // For the range 2 to 5, Below(3) gives 0, 1 or 2, so the result is 2, 3 or 4 and the upper
        // bound is not reached.
        return minInclusive +
               static_cast<int32_t>(rng_.Below(static_cast<uint32_t>(maxExclusive - minInclusive)));
    }
    void Log(LogLevel level, const std::string& line) override {
        if (level == LogLevel::Error) {
            return;  // the caller prints the reader's error itself
        }
        log += line + "\n";
    }

  private:
    Rng rng_;
};

std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : " ") + item;
    }
    return text;
}

}  // namespace

PrintResult PrintLevel(const std::string& path, uint64_t seed) {
    PrintingHost host(seed);
    Puzzle puzzle(host);
    PrintResult result;
    // On failure the listing stays empty and err holds just this message; the host's log is not
    // copied.
    if (std::optional<LevelError> error = puzzle.LoadLevelFile(path)) {
        result.exitCode = 2;
        result.err = error->Message() + "\n";
        return result;
    }
    puzzle.BuildOpenGrid();
    puzzle.BuildSlotsAndCatalogue();

    std::ostringstream out;
    int32_t open = 0;
    int32_t shown = 0;
    for (int32_t r = 0; r < puzzle.rowCount; ++r) {
        for (int32_t c = 0; c < puzzle.colCount; ++c) {
            if (puzzle.openGrid.At(r, c) == 1) {
                ++open;
                // Reveals are counted on open cells only, so shown cannot exceed open.
                shown += puzzle.revealGrid.At(r, c) == 1 ? 1 : 0;
            }
        }
    }
    out << "level " << path << "\n";
    out << "board " << puzzle.rowCount << " rows x " << puzzle.colCount << " columns, " << open
        << " open cells, " << shown << " revealed\n";

    // A row holds one character per column plus the spaces between: 5 columns need 9. The minimum
    // of 8 fits the heading "solution", so 3 columns give 8 rather than 5.
    const size_t width = static_cast<size_t>(std::max(puzzle.colCount * 2 - 1, 8));
    auto pad = [&](std::string text) {
        // Taking the larger size means a long text is kept whole instead of being cut to the
        // width.
        text.resize(std::max(text.size(), width), ' ');
        return text;
    };
    out << "\n" << pad("solution") << "   " << pad("open") << "   reveals\n";
    for (int32_t r = 0; r < puzzle.rowCount; ++r) {
        std::string solution;
        std::string openRow;
        std::string revealRow;
        for (int32_t c = 0; c < puzzle.colCount; ++c) {
            const bool isOpen = puzzle.openGrid.At(r, c) == 1;
            solution += (c ? " " : "") + puzzle.solutionGrid.At(r, c);
            openRow += std::string(c ? " " : "") + (isOpen ? "o" : "#");
            // Blocked is tested first, so a blocked cell shows # whatever its reveal value.
            revealRow += std::string(c ? " " : "") +
                         (!isOpen ? "#" : (puzzle.revealGrid.At(r, c) == 1 ? "*" : "."));
        }
        out << pad(solution) << "   " << pad(openRow) << "   " << revealRow << "\n";
    }
    out << "(open: o open, # blocked; reveals: * shown from the start, . starts empty)\n";

    out << "\nslots " << puzzle.slots.size() << " (fit count " << host.fitCount << ")\n";
    for (size_t s = 0; s < puzzle.slots.size(); ++s) {
        const Slot& slot = puzzle.slots[s];
        // Both calls need a slot with at least one cell.
        const CellCoord first = slot.cells.front();
        const CellCoord last = slot.cells.back();
        // Cells (2,1) to (2,4) share a row and print as "r2 c1-4"; cells (0,3) to (4,3) print as
        // "c3 r0-4". Indices are zero-based.
        const bool isRow = first.row == last.row;
        out << "  " << s << (isRow ? "  row    r" : "  column c") << (isRow ? first.row : first.col)
            << (isRow ? " c" : " r") << (isRow ? first.col : first.row) << "-"
            << (isRow ? last.col : last.row) << "  length " << slot.answer.size() << "  "
            << slot.answer << "\n";
    }

    out << "\ncatalogue after the shuffle (seed " << seed << ")\n";
    for (const std::vector<std::string>& group : puzzle.sequenceGroups) {
        // The length comes from the first sequence, so a group must not be empty.
        out << "  length " << group.front().size() << ": " << Join(group) << "\n";
    }
    out << "\nframes " << host.frames.size() << "\n";
    for (const PrintingHost::Frame& frame : host.frames) {
        out << "  frame " << frame.index << "  length " << frame.length << "  "
            << Join(frame.sequences) << "\n";
    }
    result.out = out.str();
    // Log lines can be present even though exitCode stays 0, so a non-empty err alone does not
    // mean failure.
    result.err = host.log;
    return result;
}

}  // namespace slotwise
