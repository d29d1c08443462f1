/*
 * Plays sequences into slots through the fake host and checks placing, refusal, Double Fit,
 * deletion and replacement. Select picks a slot through a cell, with a scripted draw where row and
 * column slot both qualify; Tap then offers a free button with that text. The characters shown by
 * the host decide whether a sequence fits, while the slot records the placed sequence separately,
 * so the two can differ after a hint. A placement can also fill one other slot that already spells
 * its answer. Records are often cleared just before the step under test, so that the call lists
 * hold that step alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"
#include "core/Puzzle.h"

namespace slotwise::test {
namespace {

using Calls = std::vector<std::string>;

// Leaves out the delays, for tests that care only about which messages came.
std::vector<std::string> Alerts(const FakeHost& host) {
    std::vector<std::string> out;
    for (const auto& [seconds, message] : host.alerts)
        out.push_back(message);
    return out;
}

// 3 x 3, all open: row slots 0 (123), 1 (456), 2 (789); column slots 3 (147), 4 (258), 5 (369).
// The set-up shuffle draws only zeros, so the panel holds 123 456 789 147 | 258 369.
class Placing : public PuzzleTest {
  protected:
    void SetUp() override { SetUpLevel({"123", "456", "789"}); }
};

// ---- Refusals --------------------------------------------------------------------------------

TEST_F(Placing, NoSelectionAsksToSelectFirstAndChangesNothing) {
    Tap("123");
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_FLOAT_EQ(host.alerts[0].first, 0.3f);
    EXPECT_EQ(host.alerts[0].second, "YOU SHOULD SELECT CELLS FIRST!");
    EXPECT_EQ(puzzle.fitCount, 0);
    // A refusal leaves the touch gate shut until the dialog is closed. A placement opens it,
    // unless it completes the level.
    EXPECT_FALSE(puzzle.touchAllowed);
    EXPECT_TRUE(host.cellText.empty());
    EXPECT_TRUE(host.UsedButtonTexts().empty());
    EXPECT_TRUE(host.logs.empty());
    EXPECT_EQ(host.calls, (Calls{"ShowAlertAfter(YOU SHOULD SELECT CELLS FIRST!)"}));
}

TEST_F(Placing, DisagreeingWithAShownCharacterDoesNotFit) {
    // Written straight to the host, because the puzzle takes the shown characters from there when
    // it judges a sequence. The pattern becomes -2-, and 456 fails on its second character.
    host.cellText[{0, 1}] = "2";  // as a start reveal or a crossing sequence would show it
    Select(0, 0, 0);
    host.ClearRecords();
    Tap("456");
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_FLOAT_EQ(host.alerts[0].first, 0.2f);
    EXPECT_EQ(host.alerts[0].second, "THIS SEQUENCE DOES NOT FIT HERE !");
    EXPECT_EQ(puzzle.selectedSlot, 0);
    EXPECT_EQ(puzzle.fitCount, 0);
    EXPECT_FALSE(puzzle.touchAllowed);
    EXPECT_TRUE(puzzle.slots[0].placed.empty());
    EXPECT_TRUE(host.UsedButtonTexts().empty());
    EXPECT_TRUE(host.logs.empty());
}

TEST_F(Placing, AFilledSlotRefusesASequenceThatDiffersFromWhatItShows) {
    Select(0, 0, 0);
    Tap("123");
    Select(1, 0, 0);
    Tap("456");
    Select(2, 0, 0);
    Tap("789");    // fills column 0 too (Double Fit)
    // Both slots at (0,0) are filled by now; once the row slot is filled the column slot is
    // chosen, filled or not, so no draw is scripted.
    Select(0, 0);  // row slot filled: column slot 3, which holds 147
    ASSERT_EQ(puzzle.selectedSlot, 3);
    host.ClearRecords();
    Tap("258");
    EXPECT_EQ(Alerts(host), (Calls{"THIS SEQUENCE DOES NOT FIT HERE !"}));
    EXPECT_EQ(puzzle.slots[3].placed, "147");
    EXPECT_EQ(puzzle.fitCount, 4);
    EXPECT_FALSE(puzzle.touchAllowed);
    ExpectInvariants();
}

TEST_F(Placing, ALetterSequenceIsComparedLowerCasedAndPlacedUnchanged) {
    host.cellText[{0, 0}] = "A";
    // No slot has this answer; the extra button only lets a capital-letter sequence meet the shown
    // A, which the pattern gives as a.
    host.buttons.push_back(std::make_unique<FakeButton>("ABC"));
    Select(0, 0, 0);
    EXPECT_EQ(puzzle.ReadSlotPattern(0), "a--");
    puzzle.touchAllowed = false;
    puzzle.TxtTouch(*host.buttons.back());
    EXPECT_TRUE(host.alerts.empty());
    EXPECT_EQ(puzzle.slots[0].placed, "ABC");
    EXPECT_EQ(host.cellText[(std::pair{0, 2})], "C");
}

class WrongLength : public PuzzleTest {
  protected:
    // Row slot 0 (12345), column slots 1 (169), 2 (370), 3 (581).
    void SetUp() override { SetUpLevel({"12345", "6-7-8", "9-0-1"}); }
};

TEST_F(WrongLength, ASequenceOfAnotherLengthDoesNotFit) {
    // (0,1) belongs to row 0 alone, as a run of one open cell makes no slot, so no draw is needed.
    Select(0, 1);
    ASSERT_EQ(puzzle.currLength, 5);
    Tap("169");
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_FLOAT_EQ(host.alerts[0].first, 0.2f);
    EXPECT_EQ(host.alerts[0].second, "THIS SEQUENCE DOES NOT FIT HERE !");
    EXPECT_EQ(puzzle.fitCount, 0);
    EXPECT_TRUE(host.FreeButton("169") != nullptr);
    EXPECT_FALSE(puzzle.touchAllowed);
}

// ---- Placing ---------------------------------------------------------------------------------

TEST_F(Placing, AnEmptySlotTakesAnySequenceOfItsLength) {
    Select(0, 0, 0);
    host.ClearRecords();
    // Fetched before the tap, since afterwards the button is used and FreeButton would no longer
    // find it.
    FakeButton* button = host.FreeButton("789");
    Tap("789");
    EXPECT_TRUE(host.alerts.empty());
    // Row 0's answer is 123. Placing compares with what the slot shows, not with the answer, so a
    // wrong sequence goes in and counts.
    EXPECT_EQ(puzzle.slots[0].placed, "789");
    EXPECT_EQ(Shown(0, 0) + Shown(0, 1) + Shown(0, 2), "789");
    EXPECT_TRUE(button->detected);
    EXPECT_TRUE(button->dash);
    EXPECT_EQ(puzzle.fitCount, 1);
    EXPECT_EQ(puzzle.selectedSlot, -1);
    EXPECT_TRUE(puzzle.touchAllowed);
    EXPECT_EQ(host.LogLines(), (Calls{"Empty - Fit in."}));
    EXPECT_EQ(host.calls,
              (Calls{"SetCellText(0,0,7)", "SetCellText(0,1,8)", "SetCellText(0,2,9)",
                     "SetSlotSprite(0,Normal)", "ClearFrameHighlights", "ShowFitCount(1/6)"}));
    ExpectInvariants();
}

TEST_F(Placing, ASlotShowingSomeCharactersTakesAnAgreeingSequence) {
    Select(0, 0, 0);
    Tap("123");
    // Row 1 and column 0 are both empty here, so the draw decides: 0 would take the row slot, 1
    // takes the column slot.
    Select(1, 0, 1);  // column slot 3 shows 1--
    host.ClearRecords();
    EXPECT_EQ(puzzle.ReadSlotPattern(3), "1--");
    Tap("147");
    EXPECT_EQ(host.LogLines(), (Calls{"Fit in."}));
    EXPECT_EQ(puzzle.slots[3].placed, "147");
    EXPECT_EQ(puzzle.fitCount, 2);
    EXPECT_EQ(host.fitCountShown.back(), "2/6");
    ExpectInvariants();
}

TEST_F(Placing, PatternAndTextOfASlot) {
    // With no character shown the pattern is empty rather than three dashes; once one is shown,
    // the gaps become dashes. ReadSlotText joins the shown characters without marking gaps, so
    // with only (0,2) filled the pattern is --3 and the text is 3. Slot indices outside 0 to 5
    // give an empty pattern.
    EXPECT_EQ(puzzle.ReadSlotPattern(0), "");
    host.cellText[{0, 2}] = "3";
    EXPECT_EQ(puzzle.ReadSlotPattern(0), "--3");
    EXPECT_EQ(puzzle.ReadSlotText(puzzle.slots[0].cells), "3");
    host.cellText[{0, 0}] = "1";
    host.cellText[{0, 1}] = "2";
    EXPECT_EQ(puzzle.ReadSlotPattern(0), "123");
    EXPECT_EQ(puzzle.ReadSlotText(puzzle.slots[0].cells), "123");
    EXPECT_EQ(puzzle.ReadSlotPattern(-1), "");
    EXPECT_EQ(puzzle.ReadSlotPattern(6), "");
}

TEST(PlacingRules, IsCompatibleTable) {
    struct Case {
        const char* sequence;
        const char* pattern;
        bool compatible;
    };
    // A dash matches any character and an empty pattern sets no condition. Otherwise the lengths
    // must agree as well, which is why 12 fails against 1-3 although its first character fits.
    const Case cases[] = {
        {"123", "", true},    {"123", "---", true},  {"123", "1--", true},  {"123", "-2-", true},
        {"123", "123", true}, {"123", "124", false}, {"123", "2--", false}, {"123", "--1", false},
        {"12", "1-3", false}, {"abc", "a-c", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Puzzle::IsCompatible(c.sequence, c.pattern), c.compatible)
            << c.sequence << " / " << c.pattern;
    }
}

// ---- Double fit ------------------------------------------------------------------------------

TEST_F(Placing, DoubleFitFillsOneCrossingSlotPerPlacementAndCanCompleteTheLevel) {
    Select(0, 0, 0);
    Tap("123");
    Select(1, 0, 0);
    Tap("456");
    EXPECT_EQ(puzzle.fitCount, 2);
    Select(2, 0, 0);
    host.ClearRecords();
    Tap("789");
    // Columns 0, 1 and 2 now all spell their answers; only the lowest, slot 3, is filled.
    EXPECT_EQ(puzzle.slots[3].placed, "147");
    EXPECT_TRUE(puzzle.slots[4].placed.empty());
    EXPECT_TRUE(puzzle.slots[5].placed.empty());
    // Three rows placed by the player and one column by Double Fit. The count is shown once, after
    // both, so 3/6 does not appear.
    EXPECT_EQ(puzzle.fitCount, 4);
    EXPECT_EQ(host.fitCountShown, (Calls{"4/6"}));
    EXPECT_EQ(host.LogLines(), (Calls{"Empty - Fit in.", "Double Fit !"}));
    EXPECT_EQ(host.FreeButton("147"), nullptr);
    EXPECT_TRUE(puzzle.touchAllowed);
    ExpectInvariants();

    // Column 1 (its row slot is filled) takes its sequence; column 2 follows by Double Fit and the
    // level is complete in the same placement.
    Select(0, 1);
    ASSERT_EQ(puzzle.selectedSlot, 4);
    host.ClearRecords();
    Tap("258");
    EXPECT_EQ(puzzle.slots[5].placed, "369");
    EXPECT_EQ(puzzle.fitCount, 6);
    EXPECT_EQ(host.LogLines(), (Calls{"Fit in.", "Double Fit !", "Completed."}));
    EXPECT_EQ(host.fitCountShown, (Calls{"6/6"}));
    ASSERT_EQ(host.completions.size(), 1u);
    EXPECT_FLOAT_EQ(host.completions[0], 2.0f);
    EXPECT_FALSE(puzzle.touchAllowed);
    EXPECT_EQ(host.calls.back(), "CompleteLevelAfter");
    ExpectInvariants();
}

TEST_F(Placing, DoubleFitCallOrder) {
    Select(0, 0, 0);
    Tap("123");
    Select(1, 0, 0);
    Tap("456");
    Select(2, 0, 0);
    host.ClearRecords();
    Tap("789");
    // The filled column needs no new cell texts, as the row has just supplied its last character.
    // Its part consists of marking the 147 button and clearing the highlights a second time,
    // before the count that covers both slots.
    EXPECT_EQ(host.calls,
              (Calls{"SetCellText(2,0,7)", "SetCellText(2,1,8)", "SetCellText(2,2,9)",
                     "SetSlotSprite(2,Normal)", "ClearFrameHighlights", "MarkSequenceUsed(147)",
                     "ClearFrameHighlights", "ShowFitCount(4/6)"}));
}

TEST_F(Placing, DoubleFitWithoutAFreeButtonStillFillsAndCounts) {
    Select(0, 0, 0);
    Tap("147");  // the wrong sequence: now the only 147 button is used by row 0
    Select(1, 0, 0);
    Tap("456");
    Select(2, 0, 0);
    Tap("789");  // column 0 shows 1 4 7: its answer
    // Four slots are filled but only three buttons are used, the single 147 button having gone to
    // row 0. A filled slot therefore need not have a button of its own.
    EXPECT_EQ(puzzle.slots[3].placed, "147");
    EXPECT_EQ(puzzle.fitCount, 4);
    EXPECT_EQ(host.fitCountShown.back(), "4/6");
    EXPECT_EQ(host.UsedButtonTexts(), (Calls{"147", "456", "789"}));
    EXPECT_EQ(host.LogLines().back(), "Double Fit !");
    EXPECT_EQ(puzzle.fitCount, FilledSlots());
}

class AllRevealed : public PuzzleTest {
  protected:
    // Rows 0 and 2 show every character from the start.
    void SetUp() override { SetUpLevel({"123", "456", "789"}, {"111", "000", "111"}); }
};

TEST_F(AllRevealed, RevealedSlotsFillOnePerPlacementLowestFirst) {
    // Start reveals do not fill a slot at load, even when they spell its whole answer; Double Fit
    // acts only when a sequence is placed.
    EXPECT_EQ(puzzle.fitCount, 0);
    EXPECT_TRUE(puzzle.slots[0].placed.empty());
    Select(1, 0, 0);
    Tap("456");
    EXPECT_EQ(puzzle.slots[0].placed, "123");
    EXPECT_TRUE(puzzle.slots[2].placed.empty());
    EXPECT_TRUE(puzzle.slots[3].placed.empty());  // column 0 spells 147 too, but waits
    EXPECT_EQ(puzzle.fitCount, 2);
    Select(0, 0);  // row 0 filled: column 0
    Tap("147");
    EXPECT_EQ(puzzle.slots[2].placed, "789");
    EXPECT_EQ(puzzle.fitCount, 4);
    // Row 0 is filled, so this selects column 1. Placing 258 completes nothing new on the board,
    // but Double Fit now reaches column 2, the last unfilled slot, and the count goes from 4 to 6.
    Select(0, 1);
    Tap("258");
    EXPECT_EQ(puzzle.fitCount, 6);
    EXPECT_EQ(host.completions.size(), 1u);
    ExpectInvariants();
}

TEST_F(AllRevealed, ThePlayerCanPlaceARevealedSlotsSequence) {
    host.script = {0};
    puzzle.SelectSlotAtCell(0, 0);
    ASSERT_EQ(puzzle.selectedSlot, 0);
    Tap("123");
    EXPECT_EQ(host.LogLines().back(), "Double Fit !");  // row 2, in the same placement
    EXPECT_EQ(puzzle.slots[0].placed, "123");
    EXPECT_EQ(puzzle.slots[2].placed, "789");
    EXPECT_EQ(puzzle.fitCount, 2);
    ExpectInvariants();
}

// ---- Deletion --------------------------------------------------------------------------------

// Row slots 0 (1234) and 1 (7890), column slots 2 (157) and 3 (369); (0,1) and (0,3) lie in row 0
// only, (1,0) in column 0 only.
class Deleting : public PuzzleTest {
  protected:
    void SetUp() override { SetUpLevel({"1234", "5-6-", "7890"}, {"0001", "0000", "0000"}); }
};

TEST_F(Deleting, NothingSelectedChangesNothing) {
    puzzle.DeleteFillStr();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(puzzle.fitCount, 0);
}

TEST_F(Deleting, AnEmptySlotStaysSelectedAndUnchanged) {
    Select(0, 1);
    host.ClearRecords();
    puzzle.DeleteFillStr();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(puzzle.selectedSlot, 0);
}

TEST_F(Deleting, ClearsOnlyUnprotectedCells) {
    Select(0, 1);
    Tap("1234");  // (0,3) shows 4 from the start
    Select(1, 0);
    Tap("157");
    host.script = {4};  // candidates: row 2's 4 cells, column 2's (0,2) (1,2) (2,2): (0,2)
    puzzle.ShowHint();
    // The hint marks (0,2) although the cell already showed 3: candidates are chosen by the reveal
    // grid and the unfilled slots, not by what a cell shows.
    ASSERT_EQ(puzzle.revealGrid.At(0, 2), 2);
    Select(0, 1);
    host.ClearRecords();

    puzzle.DeleteFillStr();

    EXPECT_EQ(puzzle.fitCount, 1);
    EXPECT_TRUE(puzzle.slots[0].placed.empty());
    EXPECT_EQ(puzzle.selectedSlot, -1);
    EXPECT_EQ(Shown(0, 0), "1");  // column 0 holds a sequence
    EXPECT_EQ(Shown(0, 1), "");   // cleared
    EXPECT_EQ(Shown(0, 2), "3");  // revealed by a hint
    EXPECT_EQ(Shown(0, 3), "4");  // shown from the start
    EXPECT_EQ(host.cellColor[(std::pair{0, 2})], HINT_COLOR);
    // The count drops first, then the one unprotected cell is cleared, the button freed and the
    // slot's look restored. A cell is protected if it is revealed, from the start or by a hint, or
    // if another filled slot crosses it.
    EXPECT_EQ(host.calls,
              (Calls{"ShowFitCount(1/4)", "SetCellText(0,1,)", "UnmarkSequenceUsed(1234)",
                     "SetSlotSprite(0,Normal)", "ClearFrameHighlights"}));
    EXPECT_NE(host.FreeButton("1234"), nullptr);
    ExpectInvariants();
}

TEST_F(Deleting, CrossingCharactersOfFilledSlotsStay) {
    Select(1, 0);
    Tap("157");
    Select(1, 2);
    Tap("369");  // row 0 shows 1 - 3 4
    // The columns are filled first here, the other way round from the test above. What protects a
    // cell is that the crossing slot is filled at the time of deletion, not which slot came first.
    Select(0, 1);
    Tap("1234");
    Select(0, 1);
    host.ClearRecords();
    puzzle.DeleteFillStr();
    EXPECT_EQ(Shown(0, 0) + "|" + Shown(0, 1) + "|" + Shown(0, 2) + "|" + Shown(0, 3), "1||3|4");
    EXPECT_EQ(puzzle.fitCount, 2);
    ExpectInvariants();
}

class DeletingProtected : public PuzzleTest {
  protected:
    // (0,1) and (0,3), the cells of row 0 outside the columns, show from the start.
    void SetUp() override { SetUpLevel({"1234", "5-6-", "7890"}, {"0101", "0000", "0000"}); }
};

TEST_F(DeletingProtected, EveryCellProtectedKeepsAllCharactersAndRefillsAtTheNextPlacement) {
    Select(1, 0);
    Tap("157");
    Select(1, 2);
    Tap("369");  // row 0 now spells 1234: filled by Double Fit
    ASSERT_EQ(puzzle.slots[0].placed, "1234");
    ASSERT_EQ(puzzle.fitCount, 3);
    Select(0, 1);
    host.ClearRecords();
    // The characters stay, yet the slot loses its sequence: no cell is cleared, the count falls
    // from 3 to 2 and the 1234 button is free again. Deleting does not trigger Double Fit, so row
    // 0 keeps spelling its answer unfilled until 7890 is placed in row 2.
    puzzle.DeleteFillStr();
    EXPECT_EQ(puzzle.fitCount, 2);
    EXPECT_EQ(Shown(0, 0) + Shown(0, 1) + Shown(0, 2) + Shown(0, 3), "1234");
    EXPECT_EQ(host.calls, (Calls{"ShowFitCount(2/4)", "UnmarkSequenceUsed(1234)",
                                 "SetSlotSprite(0,Normal)", "ClearFrameHighlights"}));
    EXPECT_NE(host.FreeButton("1234"), nullptr);
    ExpectInvariants();

    Select(2, 1);
    Tap("7890");
    EXPECT_EQ(puzzle.slots[0].placed, "1234");
    EXPECT_EQ(puzzle.fitCount, 4);
    EXPECT_EQ(host.completions.size(), 1u);
    ExpectInvariants();
}

TEST_F(Placing, IsCellFreeOfOtherSlots) {
    // Set directly, without a placement, so just these two slots are filled. The first argument
    // below is the slot left out of the check, and -1 leaves out none: (0,1) lies in filled row 0,
    // so it is free when slot 0 asks but not for -1.
    puzzle.slots[0].placed = "123";
    puzzle.slots[3].placed = "147";
    EXPECT_FALSE(puzzle.IsCellFreeOfOtherSlots(0, 0, 0));  // column 0 holds a sequence
    EXPECT_FALSE(puzzle.IsCellFreeOfOtherSlots(3, 0, 0));  // row 0 holds a sequence
    EXPECT_TRUE(puzzle.IsCellFreeOfOtherSlots(0, 0, 1));
    EXPECT_TRUE(puzzle.IsCellFreeOfOtherSlots(3, 2, 0));
    EXPECT_FALSE(puzzle.IsCellFreeOfOtherSlots(-1, 0, 1));
    EXPECT_TRUE(puzzle.IsCellFreeOfOtherSlots(-1, 1, 1));
}

// ---- A free sequence tapped on a slot that already holds one: replacement -------------------

class Replacing : public PuzzleTest {
  protected:
    // Two slots with the same answer: two buttons showing 123.
    void SetUp() override { SetUpLevel({"123", "---", "123"}); }
};

TEST_F(Replacing, AnEqualSequenceSwapsButtonsAndKeepsTheFitCount) {
    Select(0, 0);
    Tap("123");
    // The two buttons show the same text, so only their pointers can tell which one was freed and
    // which one taken.
    FakeButton* first = host.buttons[0].get();
    FakeButton* second = host.buttons[1].get();
    ASSERT_TRUE(first->detected);
    Select(0, 0);
    host.ClearRecords();
    Tap("123");  // the second button

    EXPECT_TRUE(host.alerts.empty());
    EXPECT_EQ(host.LogLines(), (Calls{"Fit in."}));
    // The slot was filled before and still is, so the exchange neither adds to the count nor
    // completes this two-slot level.
    EXPECT_EQ(puzzle.fitCount, 1);
    EXPECT_EQ(host.fitCountShown, (Calls{"1/2"}));
    EXPECT_FALSE(first->detected);
    EXPECT_FALSE(first->dash);
    EXPECT_TRUE(second->detected);
    EXPECT_TRUE(second->dash);
    EXPECT_TRUE(puzzle.touchAllowed);
    EXPECT_EQ(puzzle.selectedSlot, -1);
    EXPECT_TRUE(host.completions.empty());
    ExpectInvariants();

    // The freed button completes the level in the other slot.
    Select(2, 0);
    Tap("123");
    EXPECT_EQ(puzzle.fitCount, 2);
    EXPECT_EQ(host.completions.size(), 1u);
    ExpectInvariants();
}

class ReplacingAfterHint : public PuzzleTest {
  protected:
    // Row slots 0 (1234) and 1 (7234), column slots 2 (157) and 3 (363).
    void SetUp() override { SetUpLevel({"1234", "5-6-", "7234"}); }
};

TEST_F(ReplacingAfterHint, TheSequenceAHintMadeTheSlotShowReplacesTheOldOne) {
    Select(0, 1);
    Tap("7234");
    // Candidates: row 1's four cells, then column 2's (0,0) (1,0) (2,0), column 3's three.
    host.script = {4};
    // Index 4 is (0,0), whose 7 becomes the answer's 1. Row 0 now shows 1234 while 7234 is still
    // placed; what is shown decides the fit, so 1234 will be accepted.
    puzzle.ShowHint();
    ASSERT_EQ(Shown(0, 0), "1");
    EXPECT_EQ(puzzle.slots[0].placed, "7234");  // the hint leaves the slot's sequence
    Select(0, 1);
    host.ClearRecords();
    Tap("1234");

    EXPECT_TRUE(host.alerts.empty());
    EXPECT_EQ(puzzle.slots[0].placed, "1234");
    EXPECT_EQ(puzzle.fitCount, 1);
    EXPECT_NE(host.FreeButton("7234"), nullptr);
    EXPECT_EQ(host.FreeButton("1234"), nullptr);
    EXPECT_EQ(host.calls.front(), "UnmarkSequenceUsed(7234)");
    ExpectInvariants();

    // The freed sequence now differs from what row 0 shows: refused there, placed in row 1.
    Select(0, 1);
    Tap("7234");
    EXPECT_EQ(Alerts(host), (Calls{"THIS SEQUENCE DOES NOT FIT HERE !"}));
    puzzle.touchAllowed = true;  // the dialog's close button
    puzzle.Reset();
    Select(2, 1);
    Tap("7234");
    EXPECT_EQ(puzzle.fitCount, 2);
    ExpectInvariants();
}

class ReplacingHeals : public PuzzleTest {
  protected:
    // Row 2 shows 7890 from the start; row slots 0 (1234) and 1 (7890), columns 2 (157), 3 (369).
    void SetUp() override { SetUpLevel({"1234", "5-6-", "7890"}, {"0000", "0000", "1111"}); }
};

TEST_F(ReplacingHeals, ASlotFilledWithoutAButtonTakesOneByReplacement) {
    Select(0, 1);
    Tap("7890");  // row 0 takes 7890; row 2 spells 7890: Double Fit, but no free button
    ASSERT_EQ(puzzle.slots[1].placed, "7890");
    EXPECT_EQ(host.UsedButtonTexts(), (Calls{"7890"}));
    Select(0, 1);
    // Row 2 stays filled, so the count falls from 2 to 1, and for the moment one slot is filled
    // while no button is used.
    puzzle.DeleteFillStr();  // frees the 7890 button
    EXPECT_EQ(puzzle.fitCount, 1);
    Select(2, 1);
    // Row 2 shows 7890 already, so the same text fits and counts as a replacement: the free button
    // is taken and the count stays at 1.
    Tap("7890");
    EXPECT_EQ(puzzle.fitCount, 1);
    ExpectInvariants();  // the slot filled by Double Fit now accounts for its button
}

}  // namespace
}  // namespace slotwise::test
