/*
 * Stands in for the board, panel, coins and platform that a Puzzle talks to, so tests need no game
 * screen. Puzzle calls land in FakeHost, which updates small pieces of state such as cell texts
 * and buttons and appends lines to `calls`; tests then read both. LevelText writes a board in the
 * level file's format, and PuzzleTest takes it through set-up and then offers taps and selections.
 * Random draws come from `script`, so values must be queued before the call that draws them.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Puzzle.h"
#include "core/PuzzleHost.h"

namespace slotwise::test {

// A panel button: text, used flag, dash mark.
class FakeButton : public SequenceButton {
  public:
    explicit FakeButton(std::string text) : text(std::move(text)) {}
    std::string GetTxtStr() const override { return text; }
    bool GetDetectedState() const override { return detected; }
    void SetDetectedState(bool value) override { detected = value; }
    void DashToggle(bool shown) override { dash = shown; }

    std::string text;
    bool detected = false;
    bool dash = false;
};

// One recorded CreateSequenceFrame call. The defaulted equality compares index, length and the
// sequences in order, so a whole panel can be checked against a literal list.
struct FakeFrame {
    int32_t index = 0;
    int32_t length = 0;
    std::vector<std::string> sequences;
    friend bool operator==(const FakeFrame&, const FakeFrame&) = default;
};

// GoogleTest uses this operator to print frames when a comparison fails; without it the message
// would show raw bytes.
inline std::ostream& operator<<(std::ostream& os, const FakeFrame& f) {
    os << "frame " << f.index << " len " << f.length << " {";
    for (const auto& s : f.sequences)
        os << s << ' ';
    return os << '}';
}

// Records every host call as a line in `calls`, keeps the board's shown texts, the panel's
// buttons, the coins and the log, and answers RandomRange from a script (the range's minimum when
// the script is exhausted, which makes every set-up shuffle swap an entry with itself).
class FakeHost : public PuzzleHost {
  public:
    // Board views.
    void SetCellText(int32_t row, int32_t col, const std::string& text) override {
        // Stored exactly as passed, upper case included; the folding happens in ReadCellText.
        cellText[{row, col}] = text;
        calls.push_back("SetCellText(" + Cell(row, col) + "," + text + ")");
    }
    std::string ReadCellText(int32_t row, int32_t col) const override {
        // A find, since operator[] would insert an entry and does not compile on a const map. A
        // cell that was never written reads as "".
        auto it = cellText.find({row, col});
        if (it == cellText.end())
            return "";
        std::string text = it->second;
        // Works on a copy: "A" is read back as "a" while cellText still holds "A". The cast to
        // unsigned char matters because tolower is undefined for the negative values a plain char
        // can have.
        for (char& ch : text)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return text;
    }
    void SetCellTextColor(int32_t row, int32_t col, Rgba color) override {
        cellColor[{row, col}] = color;
        calls.push_back("SetCellTextColor(" + Cell(row, col) + ")");
    }
    void SetSlotSprite(int32_t slot, CellLook look) override {
        calls.push_back("SetSlotSprite(" + std::to_string(slot) + "," +
                        (look == CellLook::Selected ? "Selected" : "Normal") + ")");
    }
    void PulseCell(int32_t row, int32_t col, float seconds) override {
        // The duration is kept only here; the line in `calls` names just the cell.
        pulses.push_back({{row, col}, seconds});
        calls.push_back("PulseCell(" + Cell(row, col) + ")");
    }

    // Panel.
    void CreateSequenceFrame(int32_t frameIndex, int32_t length,
                             const std::vector<std::string>& sequences) override {
        frames.push_back({frameIndex, length, sequences});
        // One button per entry, so equal sequences give separate buttons. Held by unique_ptr, they
        // keep their addresses when the vector grows, and a pointer from FreeButton stays valid
        // after later frames are added.
        for (const std::string& s : sequences)
            buttons.push_back(std::make_unique<FakeButton>(s));
        calls.push_back("CreateSequenceFrame(" + std::to_string(frameIndex) + "," +
                        std::to_string(length) + ")");
    }
    // Frames a test pushed into `frames` by hand count too, which lets a test start with a panel
    // that is not empty.
    int32_t GetFrameCount() const override { return static_cast<int32_t>(frames.size()); }
    void ClearFrameHighlights() override { calls.push_back("ClearFrameHighlights"); }
    void HighlightFramesOfLength(int32_t length) override {
        calls.push_back("HighlightFramesOfLength(" + std::to_string(length) + ")");
    }
    void ScrollToFrameOfLength(int32_t length) override {
        calls.push_back("ScrollToFrameOfLength(" + std::to_string(length) + ")");
    }
    void MarkSequenceUsed(const std::string& text) override {
        calls.push_back("MarkSequenceUsed(" + text + ")");
        // Only the first free button with this text is taken. With two "123" buttons, the first
        // call uses the left one and the second call the other; a third changes nothing but is
        // still recorded above.
        for (auto& b : buttons) {
            if (!b->detected && b->text == text) {
                b->detected = true;
                b->dash = true;
                return;
            }
        }
    }
    void UnmarkSequenceUsed(const std::string& text) override {
        calls.push_back("UnmarkSequenceUsed(" + text + ")");
        // Frees the first used button with this text in panel order. If both "123" buttons are
        // used, the earlier one is freed, whichever was marked last.
        for (auto& b : buttons) {
            if (b->detected && b->text == text) {
                b->detected = false;
                b->dash = false;
                return;
            }
        }
    }

    // Screen.
    void ShowFitCount(const std::string& text) override {
        fitCountShown.push_back(text);
        calls.push_back("ShowFitCount(" + text + ")");
    }
    void ShowAlertAfter(double seconds, const std::string& message) override {
        // Nothing is scheduled: the delay is only noted, narrowed from double to float, and the
        // line in `calls` leaves it out.
        alerts.push_back({seconds, message});
        calls.push_back("ShowAlertAfter(" + message + ")");
    }
    void CompleteLevelAfter(double seconds) override {
        completions.push_back(seconds);
        calls.push_back("CompleteLevelAfter");
    }

    // Coins.
    int32_t GetCoinBalance() override { return coins; }
    void SetCoinBalance(int32_t value) override {
        coins = value;
        calls.push_back("SetCoinBalance(" + std::to_string(value) + ")");
    }

    // Platform.
    std::optional<std::string> LoadTextResource(const std::string& path) override {
        // A missing path gives nullopt, which differs from a resource that exists with empty text.
        auto it = resources.find(path);
        if (it == resources.end())
            return std::nullopt;
        return it->second;
    }
    int32_t RandomRange(int32_t minInclusive, int32_t maxExclusive) override {
        // Noted before the script is consulted, so draws answered with the fallback minimum are
        // listed as well.
        randomRequests.push_back({minInclusive, maxExclusive});
        EXPECT_LT(minInclusive, maxExclusive) << "empty random range";
        if (script.empty())
            return minInclusive;
        int32_t value = script.front();
        script.pop_front();
        // EXPECT does not stop the test: a value outside the range marks a failure and is still
        // returned below.
        EXPECT_GE(value, minInclusive) << "scripted draw outside the requested range";
        EXPECT_LT(value, maxExclusive) << "scripted draw outside the requested range";
        return value;
    }
    void Log(LogLevel level, const std::string& line) override { logs.push_back({level, line}); }

    // Helpers.
    static std::string Cell(int32_t r, int32_t c) {
        return std::to_string(r) + "," + std::to_string(c);
    }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        for (const auto& [level, line] : logs)
            lines.push_back(line);
        return lines;
    }
    // Picks by the same rule as MarkSequenceUsed, so the button handed out is the one that marking
    // the same text would take next. Null when none is free; `buttons` keeps ownership.
    FakeButton* FreeButton(const std::string& text) {
        for (auto& b : buttons)
            if (!b->detected && b->text == text)
                return b.get();
        return nullptr;
    }
    std::vector<std::string> UsedButtonTexts() const {
        std::vector<std::string> used;
        for (const auto& b : buttons)
            if (b->detected)
                used.push_back(b->text);
        std::sort(used.begin(), used.end());
        return used;
    }
    // Drops what was recorded but keeps state: cell texts and colours, frames, buttons, coins,
    // resources and unread script values survive.
    void ClearRecords() {
        calls.clear();
        logs.clear();
        alerts.clear();
        completions.clear();
        fitCountShown.clear();
        randomRequests.clear();
        pulses.clear();
    }

    std::map<std::pair<int32_t, int32_t>, std::string> cellText;
    std::map<std::pair<int32_t, int32_t>, Rgba> cellColor;
    std::vector<std::pair<std::pair<int32_t, int32_t>, float>> pulses;
    std::vector<FakeFrame> frames;
    std::vector<std::unique_ptr<FakeButton>> buttons;  // panel order
    std::vector<std::string> fitCountShown;
    std::vector<std::pair<float, std::string>> alerts;
    std::vector<float> completions;
    int32_t coins = 0;
    std::map<std::string, std::string> resources;
    // Consumed from the front, one value per draw.
    std::deque<int32_t> script;
    std::vector<std::pair<int32_t, int32_t>> randomRequests;
    std::vector<std::pair<LogLevel, std::string>> logs;
    // In call order. Reads, resource loads, random draws and log lines add nothing here.
    std::vector<std::string> calls;
};

// Level text from rows of solution characters ('-' blocked) and an optional reveal mask of
// '0'/'1' characters.
inline std::string LevelText(const std::vector<std::string>& rows,
                             const std::vector<std::string>& reveals = {}) {
    // The header is rows, then columns, the latter taken from the first row; at(0) throws if there
    // are no rows. {"12-"} without reveals becomes "1,3", then "1_0,2_0,-_0", each line ended by a
    // newline.
    std::string text = std::to_string(rows.size()) + "," + std::to_string(rows.at(0).size()) + "\n";
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (c)
                text += ",";
            text += rows[r][c];
            text += "_";
            // The mask is indexed without a check, so unless it is empty it must cover every
            // character of `rows`.
            text += reveals.empty() ? '0' : reveals[r][c];
        }
        text += "\n";
    }
    return text;
}

// A puzzle set up as the game screen does it: load, open grid, start reveals shown, catalogue.
// Records are cleared afterwards, so tests see only what they do.
class PuzzleTest : public ::testing::Test {
  protected:
    void SetUpLevel(const std::vector<std::string>& rows,
                    const std::vector<std::string>& reveals = {}) {
        host.resources["level"] = LevelText(rows, reveals);
        // No value means the level loaded. A failed ASSERT leaves only this helper, and the
        // calling test carries on.
        ASSERT_FALSE(puzzle.LoadLevelFile("level").has_value());
        puzzle.BuildOpenGrid();
        // Needs the open grid built just above. Writing straight into cellText shows the start
        // reveals without a SetCellText call.
        for (int32_t r = 0; r < puzzle.rowCount; ++r)
            for (int32_t c = 0; c < puzzle.colCount; ++c)
                if (puzzle.openGrid.At(r, c) == 1 && puzzle.revealGrid.At(r, c) == 1)
                    host.cellText[{r, c}] = puzzle.solutionGrid.At(r, c);
        puzzle.BuildSlotsAndCatalogue();
        host.ClearRecords();
    }

    // The panel listener, then TxtTouch: closes the gate and taps the first free button.
    void Tap(const std::string& text) {
        FakeButton* button = host.FreeButton(text);
        // Stops before the dereference below when every button with this text is used or none
        // exists.
        ASSERT_NE(button, nullptr) << "no free button " << text;
        puzzle.touchAllowed = false;
        puzzle.TxtTouch(*button);
    }

    // Selects the slot through the cell, drawing `draw` if the cell is a crossing of empty slots.
    void Select(int32_t row, int32_t col, std::optional<int32_t> draw = std::nullopt) {
        if (draw)
            host.script.push_back(*draw);
        puzzle.SelectSlotAtCell(row, col);
        // A value left over means the cell made no draw although one was given. Clearing it
        // afterwards keeps it from answering some later, unrelated draw.
        EXPECT_TRUE(host.script.empty()) << "selection did not draw as expected";
        host.script.clear();
    }

    std::string Shown(int32_t r, int32_t c) const { return host.ReadCellText(r, c); }

    int32_t FilledSlots() const {
        int32_t n = 0;
        for (const Slot& s : puzzle.slots)
            n += s.placed.empty() ? 0 : 1;
        return n;
    }

    std::vector<std::string> PlacedTexts() const {
        std::vector<std::string> placed;
        for (const Slot& s : puzzle.slots)
            if (!s.placed.empty())
                placed.push_back(s.placed);
        // Slots and panel buttons come in different orders, so both text lists are sorted before
        // they are compared.
        std::sort(placed.begin(), placed.end());
        return placed;
    }

    // fitCount counts the filled slots, every filled slot accounts for one used button, and a
    // filled slot shows its sequence.
    void ExpectInvariants() {
        EXPECT_EQ(puzzle.fitCount, FilledSlots());
        // Duplicates count: two slots holding "123" need two used "123" buttons, not one.
        EXPECT_EQ(host.UsedButtonTexts(), PlacedTexts());
        for (const Slot& s : puzzle.slots) {
            if (!s.placed.empty()) {
                EXPECT_EQ(puzzle.ReadSlotText(s.cells).size(), s.cells.size());
            }
        }
    }

    // Must stay above `puzzle`, which is constructed with it: members are initialised in order of
    // declaration and destroyed in reverse, so the host outlives the puzzle.
    FakeHost host;
    Puzzle puzzle{host};
};

}  // namespace slotwise::test
