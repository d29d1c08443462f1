/*
 * Checks what a hint does to the coin balance, the board and the calls the host receives. Scripted
 * random draws pick the revealed cell, so a test can name an index and predict the cell. A hint
 * costs 150 coins, lists the unrevealed cells of the unfilled slots, draws one and marks it 2 in
 * the reveal grid. It does not fill a slot it completes; that waits for the next placement, which
 * the last test follows through.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "core/Puzzle.h"

namespace slotwise::test {
namespace {

using Calls = std::vector<std::string>;

// 3 x 3, all open: row slots 0 (123), 1 (456), 2 (789); column slots 3 (147), 4 (258), 5 (369).
class Hint : public PuzzleTest {
  protected:
    void SetUp() override { SetUpLevel({"123", "456", "789"}); }
};

TEST_F(Hint, TakesTheCoinsAndRevealsTheDrawnCandidate) {
    host.coins = 150;
    puzzle.touchAllowed = false;
    // 18 candidates: each cell once through its row slot, once through its column slot.
    host.script = {9};  // column slot 3's first cell
    puzzle.ShowHint();
    EXPECT_EQ(host.coins, 0);
    // The upper bound is the length of the candidate list and is itself outside the draw: 18
    // candidates have the indices 0 to 17.
    EXPECT_EQ(host.randomRequests, (std::vector<std::pair<int32_t, int32_t>>{{0, 18}}));
    EXPECT_EQ(Shown(0, 0), "1");
    EXPECT_EQ(host.cellColor[(std::pair{0, 0})], (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(puzzle.revealGrid.At(0, 0), 2);
    ASSERT_EQ(host.pulses.size(), 1u);
    EXPECT_FLOAT_EQ(host.pulses[0].second, 0.3f);
    EXPECT_TRUE(puzzle.touchAllowed);
    EXPECT_EQ(host.calls, (Calls{"SetCoinBalance(0)", "SetCellText(0,0,1)", "SetCellTextColor(0,0)",
                                 "PulseCell(0,0)"}));
}

TEST_F(Hint, ABalanceAtTheBottomOfTheRangeStopsThereInsteadOfWrapping) {
    // 100 above the minimum, less 150, would land 50 below what int32_t can hold, so the balance
    // has to stop at the minimum.
    host.coins = std::numeric_limits<int32_t>::min() + 100;
    host.script = {0};
    puzzle.ShowHint();
    EXPECT_EQ(host.coins, std::numeric_limits<int32_t>::min());
}

TEST_F(Hint, CandidatesFollowSlotOrderThenCellOrder) {
    const std::pair<int32_t, std::pair<int32_t, int32_t>> cases[] = {
        {0, {0, 0}},  {2, {0, 2}},  {3, {1, 0}}, {8, {2, 2}},
        {10, {1, 0}}, {13, {1, 1}}, {17, {2, 2}}};
    for (const auto& [index, cell] : cases) {
        // A hint marks its cell and so shortens the list for the next one; a fresh host and puzzle
        // per case keep every index counted over all 18 candidates.
        FakeHost h;
        Puzzle p(h);
        h.resources["l"] = LevelText({"123", "456", "789"});
        ASSERT_FALSE(p.LoadLevelFile("l").has_value());
        p.BuildOpenGrid();
        p.BuildSlotsAndCatalogue();
        h.ClearRecords();
        h.coins = 1000;
        h.script = {index};
        p.ShowHint();
        ASSERT_EQ(h.pulses.size(), 1u);
        EXPECT_EQ(h.pulses[0].first, cell) << "index " << index;
        EXPECT_EQ(h.coins, 850);
    }
}

TEST_F(Hint, RevealedCellsAndFilledSlotsDropOutOfTheList) {
    // Pays for exactly two hints. Row 0 drops out because a sequence is placed there, right or
    // wrong, which takes 3 from 18; revealing (1,0) then takes 2 more, one for row slot 1 and one
    // for column slot 3.
    host.coins = 300;
    Select(0, 0, 0);
    Tap("789");  // row 0 holds a wrong sequence
    host.script = {0};
    puzzle.ShowHint();  // candidates: rows 1, 2 (6), columns (9): 15; index 0 is (1,0)
    EXPECT_EQ(host.randomRequests.back(), (std::pair<int32_t, int32_t>{0, 15}));
    EXPECT_EQ(puzzle.revealGrid.At(1, 0), 2);
    host.script = {0};
    puzzle.ShowHint();  // (1,0) is now 2 and twice out of the list: 13; index 0 is (1,1)
    EXPECT_EQ(host.randomRequests.back(), (std::pair<int32_t, int32_t>{0, 13}));
    EXPECT_EQ(puzzle.revealGrid.At(1, 1), 2);
    EXPECT_EQ(host.coins, 0);
}

TEST_F(Hint, OverwritesAFilledSlotsCharacterThroughACrossingEmptySlot) {
    host.coins = 150;
    Select(0, 0, 0);
    Tap("789");
    host.ClearRecords();
    host.script = {6};  // rows 1, 2: 0..5; column slot 3: (0,0) at 6
    puzzle.ShowHint();
    EXPECT_EQ(Shown(0, 0), "1");  // was 7
    EXPECT_EQ(host.cellColor[(std::pair{0, 0})], HINT_COLOR);
    EXPECT_EQ(puzzle.revealGrid.At(0, 0), 2);
    // The hint changes the text shown, not the sequence on record: row 0 now shows 189 while its
    // slot still holds 789.
    EXPECT_EQ(puzzle.slots[0].placed, "789");
    EXPECT_EQ(puzzle.fitCount, 1);
}

TEST_F(Hint, ChangesNeitherSelectionNorSlotsNorPanel) {
    host.coins = 500;
    Select(1, 1, 0);
    host.ClearRecords();
    // Index 4 is (1,1), a cell of the very slot that is selected.
    host.script = {4};
    puzzle.ShowHint();
    EXPECT_EQ(puzzle.selectedSlot, 1);
    EXPECT_EQ(puzzle.fitCount, 0);
    for (const Slot& s : puzzle.slots)
        EXPECT_TRUE(s.placed.empty());
    for (const std::string& call : host.calls) {
        EXPECT_EQ(call.find("Frame"), std::string::npos) << call;
        EXPECT_EQ(call.find("Sequence"), std::string::npos) << call;
        EXPECT_EQ(call.find("SlotSprite"), std::string::npos) << call;
        EXPECT_EQ(call.find("FitCount"), std::string::npos) << call;
    }
}

class HintNoCandidates : public PuzzleTest {
  protected:
    // One slot, every cell shown from the start.
    void SetUp() override { SetUpLevel({"123", "---"}, {"111", "000"}); }
};

// With no cell left to reveal, the price is still taken (200 - 150 = 50) but nothing is drawn,
// since an empty list has no index to give.
TEST_F(HintNoCandidates, StillTakesTheCoinsAndOpensTheGate) {
    host.coins = 200;
    puzzle.touchAllowed = false;
    puzzle.ShowHint();
    EXPECT_EQ(host.coins, 50);
    EXPECT_TRUE(puzzle.touchAllowed);
    EXPECT_TRUE(host.randomRequests.empty());
    EXPECT_TRUE(host.pulses.empty());
    EXPECT_EQ(host.calls, (Calls{"SetCoinBalance(50)"}));
}

class HintCompletesASlot : public PuzzleTest {
  protected:
    // Row 0 (123) shows 1 and 2; row 2 (456) shows nothing.
    void SetUp() override { SetUpLevel({"123", "---", "456"}, {"110", "000", "000"}); }
};

TEST_F(HintCompletesASlot, DoesNotFillItButTheNextPlacementDoes) {
    host.coins = 300;
    host.script = {0};  // candidates (0,2), (2,0), (2,1), (2,2)
    puzzle.ShowHint();
    EXPECT_EQ(host.randomRequests.back(), (std::pair<int32_t, int32_t>{0, 4}));
    EXPECT_EQ(puzzle.ReadSlotText(puzzle.slots[0].cells), "123");
    EXPECT_TRUE(puzzle.slots[0].placed.empty());
    EXPECT_EQ(puzzle.fitCount, 0);
    EXPECT_TRUE(host.logs.empty());

    // No candidate is left in row 0; the next hint goes to row 2.
    host.script = {2};
    puzzle.ShowHint();
    EXPECT_EQ(host.randomRequests.back(), (std::pair<int32_t, int32_t>{0, 3}));
    EXPECT_EQ(Shown(2, 2), "6");

    // Row 2's sequence must agree with the hinted 6; then row 0 fills by Double Fit.
    Select(2, 0);
    // 456 agrees with the pattern --6 left by the second hint. The placement also picks up row 0,
    // complete since the first hint, so both slots count and the level completes.
    Tap("456");
    EXPECT_EQ(puzzle.slots[0].placed, "123");
    EXPECT_EQ(puzzle.fitCount, 2);
    EXPECT_EQ(host.completions.size(), 1u);
    EXPECT_EQ(host.cellColor[(std::pair{2, 2})], HINT_COLOR);  // placing keeps the colour
    ExpectInvariants();
}

}  // namespace
}  // namespace slotwise::test
