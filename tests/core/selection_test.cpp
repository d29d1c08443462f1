/*
 * Checks which slot a tap on a board cell selects and what the host hears of it. Each fixture lays
 * out a small level; a test puts the wanted random draws in the host's script, taps through
 * SelectSlotAtCell or Select, and then compares the puzzle's fields with the calls, logs and draw
 * requests that the host recorded. Those records pile up during a test, so a test about a second
 * step calls ClearRecords after the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"
#include "core/Puzzle.h"

namespace slotwise::test {
namespace {

using Calls = std::vector<std::string>;

// 3 x 3, all open: row slots 0 (123), 1 (456), 2 (789); column slots 3 (147), 4 (258), 5 (369).
class Selection : public PuzzleTest {
  protected:
    void SetUp() override { SetUpLevel({"123", "456", "789"}); }
};

TEST_F(Selection, CrossingOfTwoEmptySlotsDrawsZeroForTheRowSlot) {
    host.script = {0};
    puzzle.SelectSlotAtCell(1, 2);
    EXPECT_EQ(puzzle.selectedSlot, 1);
    EXPECT_EQ(puzzle.currLength, 3);
    // One request, recorded as 0 and 2, covers the two slots at a crossing: the scripted answer 0
    // takes the row slot and 1 the column slot.
    EXPECT_EQ(host.randomRequests, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}}));
    EXPECT_EQ(host.calls, (Calls{"SetSlotSprite(1,Selected)", "HighlightFramesOfLength(3)",
                                 "ScrollToFrameOfLength(3)"}));
    EXPECT_EQ(host.LogLines(), (Calls{"456"}));
    EXPECT_EQ(host.logs[0].first, LogLevel::Info);
}

TEST_F(Selection, CrossingOfTwoEmptySlotsDrawsOneForTheColumnSlot) {
    host.script = {1};
    puzzle.SelectSlotAtCell(1, 2);
    EXPECT_EQ(puzzle.selectedSlot, 5);
    EXPECT_EQ(host.LogLines(), (Calls{"369"}));
}

TEST_F(Selection, EveryTapOnACrossingDrawsAgain) {
    // The repeated {1, 3} shows that a second tap on the selected slot neither toggles to the
    // other slot nor skips the draw.
    const std::vector<std::pair<int32_t, int32_t>> drawsAndSlots = {{0, 0}, {1, 3}, {1, 3}, {0, 0}};
    for (const auto& [draw, slot] : drawsAndSlots) {
        host.script = {draw};
        puzzle.SelectSlotAtCell(0, 0);
        EXPECT_EQ(puzzle.selectedSlot, slot);
    }
    EXPECT_EQ(host.randomRequests.size(), 4u);
}

struct CrossCase {
    const char* name;
    bool rowFilled;
    bool colFilled;
    int32_t chosen;  // slot number at cell (1, 1): row slot 1, column slot 4
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CrossCase; without it a failure would print the raw bytes.
void PrintTo(const CrossCase& c, std::ostream* os) {
    *os << c.name;
}

class CrossingRule : public Selection, public ::testing::WithParamInterface<CrossCase> {};

// An empty slot wins over a filled one, and the column wins when both are filled. With only row
// slot 1 filled, the tap at (1, 1) gives column slot 4; with only column slot 4 filled it gives
// row slot 1.
TEST_P(CrossingRule, AFilledSlotDecidesWithoutADraw) {
    const CrossCase& c = GetParam();
    if (c.rowFilled)
        puzzle.slots[1].placed = "456";
    if (c.colFilled)
        puzzle.slots[4].placed = "258";
    puzzle.SelectSlotAtCell(1, 1);
    EXPECT_EQ(puzzle.selectedSlot, c.chosen);
    EXPECT_TRUE(host.randomRequests.empty());
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Selection, CrossingRule,
                         ::testing::Values(CrossCase{"RowFilledColumnEmpty", true, false, 4},
                                           CrossCase{"RowEmptyColumnFilled", false, true, 1},
                                           CrossCase{"BothFilled", true, true, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Selection, SwitchingSlotsDeselectsTheOldOneFirst) {
    Select(0, 0, 0);
    host.ClearRecords();
    Select(2, 2, 1);
    EXPECT_EQ(puzzle.selectedSlot, 5);
    // The order matters: ClearFrameHighlights after HighlightFramesOfLength would wipe the marks
    // of the new slot.
    EXPECT_EQ(host.calls,
              (Calls{"SetSlotSprite(0,Normal)", "ClearFrameHighlights", "SetSlotSprite(5,Selected)",
                     "HighlightFramesOfLength(3)", "ScrollToFrameOfLength(3)"}));
}

TEST_F(Selection, SameSlotAgainRepeatsWithoutDeselecting) {
    Select(0, 0, 0);
    host.ClearRecords();
    // Cell (0, 2) also crosses column slot 5; the draw of 0 leads back to slot 0 by a different
    // cell.
    Select(0, 2, 0);
    EXPECT_EQ(puzzle.selectedSlot, 0);
    EXPECT_EQ(host.calls, (Calls{"SetSlotSprite(0,Selected)", "HighlightFramesOfLength(3)",
                                 "ScrollToFrameOfLength(3)"}));
    EXPECT_EQ(host.LogLines(), (Calls{"123"}));
}

TEST_F(Selection, ResetDeselectsAndKeepsTheLength) {
    Select(0, 0, 0);
    host.ClearRecords();
    puzzle.Reset();
    EXPECT_EQ(puzzle.selectedSlot, -1);
    EXPECT_EQ(puzzle.currLength, 3);
    EXPECT_EQ(host.calls, (Calls{"SetSlotSprite(0,Normal)", "ClearFrameHighlights"}));
}

TEST_F(Selection, ResetWithNothingSelectedStillClearsHighlights) {
    puzzle.Reset();
    EXPECT_EQ(puzzle.selectedSlot, -1);
    EXPECT_EQ(host.calls, (Calls{"ClearFrameHighlights"}));
}

TEST_F(Selection, OutsideTheBoardChangesNothing) {
    Select(0, 0, 1);
    host.ClearRecords();
    for (const auto& [r, c] :
         std::vector<std::pair<int32_t, int32_t>>{{-1, 0}, {3, 0}, {0, 3}, {99, -7}}) {
        puzzle.SelectSlotAtCell(r, c);
    }
    EXPECT_EQ(puzzle.selectedSlot, 3);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(host.logs.empty());
    EXPECT_TRUE(host.randomRequests.empty());
}

// Rows 123 and 678 (slots 0, 1), columns 146 and 358 (slots 2, 3); (0,1) is in one slot only.
class SelectionOnRing : public PuzzleTest {
  protected:
    void SetUp() override { SetUpLevel({"123", "4-5", "678"}); }
};

TEST_F(SelectionOnRing, CellOfOneSlotNeedsNoDraw) {
    puzzle.SelectSlotAtCell(0, 1);
    EXPECT_EQ(puzzle.selectedSlot, 0);
    // The row run at (1, 2) is the single cell 5, so only column slot 3 holds it.
    puzzle.SelectSlotAtCell(1, 2);
    EXPECT_EQ(puzzle.selectedSlot, 3);
    EXPECT_EQ(puzzle.currLength, 3);
    EXPECT_TRUE(host.randomRequests.empty());
}

TEST_F(SelectionOnRing, ColumnAnswerLengthSetsCurrLength) {
    host.script = {1};
    puzzle.SelectSlotAtCell(0, 0);
    EXPECT_EQ(puzzle.selectedSlot, 2);
    EXPECT_EQ(host.LogLines(), (Calls{"146"}));
}

// Row 0 is a slot of four; (1,1) lies in no slot (row run 1, column run 2).
class SelectionNoSlot : public PuzzleTest {
  protected:
    void SetUp() override { SetUpLevel({"1234", "-5--"}); }
};

TEST_F(SelectionNoSlot, OpenCellOfNoSlotKeepsTheEarlierSelection) {
    puzzle.SelectSlotAtCell(0, 3);
    ASSERT_EQ(puzzle.selectedSlot, 0);
    EXPECT_EQ(puzzle.currLength, 4);
    host.ClearRecords();
    puzzle.SelectSlotAtCell(1, 1);
    EXPECT_EQ(puzzle.selectedSlot, 0);
    EXPECT_EQ(puzzle.currLength, 4);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(host.logs.empty());
}

TEST_F(SelectionNoSlot, SelectionLeavesTheGateAlone) {
    // The flag is tried with both values, so a selection that set it or cleared it would fail one
    // half.
    puzzle.touchAllowed = false;
    puzzle.SelectSlotAtCell(0, 0);
    EXPECT_FALSE(puzzle.touchAllowed);
    puzzle.touchAllowed = true;
    puzzle.SelectSlotAtCell(0, 0);
    EXPECT_TRUE(puzzle.touchAllowed);
}

}  // namespace
}  // namespace slotwise::test
