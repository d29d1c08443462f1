/*
 * Checks how a level becomes the panel's list of sequences: slots are scanned from the open grid,
 * their answers grouped by length, each group shuffled, and the groups cut into frames. Whole-path
 * tests call LoadLevelFile, BuildOpenGrid and then a build step, in that order, because each works
 * on the result of the one before. Narrower tests fill `slots` or `sequenceGroups` by hand, or
 * call a single Puzzle function. The fake host's script fixes the random draws, and its records
 * show which ranges were asked for and which frames were made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"
#include "core/Puzzle.h"

namespace slotwise::test {
namespace {

using Cells = std::vector<CellCoord>;

// Keeps the lines that start with either name, in their original order, so a test can check that
// the count is shown before the first frame. rfind with position 0 can match only at the start of
// the string.
std::vector<std::string> FilterCalls(const std::vector<std::string>& calls) {
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c.rfind("ShowFitCount", 0) == 0 || c.rfind("CreateSequenceFrame", 0) == 0)
            out.push_back(c);
    return out;
}

// The worked example, from the file to the panel frames.
TEST(Catalogue, WorkedExampleEndToEnd) {
    // Two entries get one swap, which takes two draws. Equal draws such as 1,1 leave the order
    // alone, while 0,1 and 1,0 both exchange the entries.
    for (const auto& [draws, order] :
         std::vector<std::pair<std::vector<int32_t>, std::vector<std::string>>>{
             {{0, 0}, {"123", "567"}},  // one swap of an entry with itself
             {{1, 1}, {"123", "567"}},
             {{0, 1}, {"567", "123"}},
             {{1, 0}, {"567", "123"}}}) {
        FakeHost host;
        Puzzle puzzle(host);
        // Two rows of four, with blocked cells at the end of the first and the start of the
        // second. The cells flagged 1 still belong to their slots: the answers below are the full
        // "123" and "567".
        host.resources["Data/Pack0/lst_0"] = "2,4\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0";
        host.script.assign(draws.begin(), draws.end());
        // The resource is stored under a literal path, so this also pins the path that LevelPath
        // builds for 0, 0.
        ASSERT_FALSE(puzzle.LoadLevelFile(LevelPath(0, 0)).has_value());
        puzzle.BuildOpenGrid();
        puzzle.BuildSlotsAndCatalogue();

        ASSERT_EQ(puzzle.slots.size(), 2u);
        EXPECT_EQ(puzzle.slots[0].cells, (Cells{{0, 0}, {0, 1}, {0, 2}}));
        EXPECT_EQ(puzzle.slots[0].answer, "123");
        EXPECT_EQ(puzzle.slots[0].placed, "");
        EXPECT_EQ(puzzle.slots[1].cells, (Cells{{1, 1}, {1, 2}, {1, 3}}));
        EXPECT_EQ(puzzle.slots[1].answer, "567");
        EXPECT_EQ(puzzle.slots[1].placed, "");

        // Both answers have three characters, so there is a single group, in the order the swap
        // left it.
        EXPECT_EQ(puzzle.sequenceGroups, (std::vector<std::vector<std::string>>{order}));
        // Two entries times 0.7 is 1.4, cut to one swap, hence two requests over the whole group.
        EXPECT_EQ(host.randomRequests, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {0, 2}}));
        EXPECT_TRUE(host.script.empty());
        EXPECT_EQ(host.frames, (std::vector<FakeFrame>{{0, 3, order}}));
        EXPECT_EQ(FilterCalls(host.calls),
                  (std::vector<std::string>{"ShowFitCount(0/2)", "CreateSequenceFrame(0,3)"}));
        EXPECT_EQ(puzzle.FitCountText(), "0/2");
    }
}

// ---- Slot scan -------------------------------------------------------------------------------

struct ScanCase {
    const char* name;
    std::vector<std::string> rows;  // '-' blocked
    // Expected cells and answer of each slot, listed in slot number order.
    std::vector<std::pair<Cells, std::string>> slots;
};

// GoogleTest calls this to show the parameter by name; otherwise it would dump the struct's bytes.
void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

class SlotScan : public ::testing::TestWithParam<ScanCase> {};

// Cell lists are compared in order, so a run collected from its far end would fail even with the
// right cells.
TEST_P(SlotScan, FindsEveryRunOfThreeInSlotNumberOrder) {
    const ScanCase& c = GetParam();
    FakeHost host;
    Puzzle puzzle(host);
    host.resources["l"] = LevelText(c.rows);
    ASSERT_FALSE(puzzle.LoadLevelFile("l").has_value());
    puzzle.BuildOpenGrid();
    // Only the scan runs here, so no sequences are shuffled and no frames are made.
    puzzle.BuildSlots();
    // Must be an ASSERT, since the loop below indexes puzzle.slots by the expected count.
    ASSERT_EQ(puzzle.slots.size(), c.slots.size());
    for (size_t i = 0; i < c.slots.size(); ++i) {
        EXPECT_EQ(puzzle.slots[i].cells, c.slots[i].first) << "slot " << i;
        EXPECT_EQ(puzzle.slots[i].answer, c.slots[i].second) << "slot " << i;
        EXPECT_TRUE(puzzle.slots[i].placed.empty());
    }
}

// A run needs three open cells: in "123-45" the trailing "45" gives no slot. One cell may serve
// two slots, as (0,0) does for "1234" and "157" in the crossing case. The names become part of the
// test names, so they must be unique and contain no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    NonSquareBoards, SlotScan,
    ::testing::Values(
        ScanCase{"OneRowOfSeven",
                 {"1234567"},
                 {{{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}}, "1234567"}}},
        ScanCase{
            "OneColumnOfFour", {"1", "2", "3", "4"}, {{{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, "1234"}}},
        ScanCase{"ExactlyThreeAndTwo", {"123-45"}, {{{{0, 0}, {0, 1}, {0, 2}}, "123"}}},
        ScanCase{"RunReachesTheEdge", {"12-345"}, {{{{0, 3}, {0, 4}, {0, 5}}, "345"}}},
        ScanCase{"TwoRunsInOneRow",
                 {"123-456"},
                 {{{{0, 0}, {0, 1}, {0, 2}}, "123"}, {{{0, 4}, {0, 5}, {0, 6}}, "456"}}},
        ScanCase{"WideTwoRows",
                 {"12345", "6-789"},
                 {{{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, "12345"},
                  {{{1, 2}, {1, 3}, {1, 4}}, "789"}}},
        // Rows first (top down), then columns (left to right), each top to bottom.
        ScanCase{"TallThreeByFive",
                 {"1-3", "456", "7-9", "0-1", "--2"},
                 {{{{1, 0}, {1, 1}, {1, 2}}, "456"},
                  {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, "1470"},
                  {{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}, "36912"}}},
        ScanCase{"WideThreeByFourCrossing",
                 {"1234", "5-6-", "7890"},
                 {{{{0, 0}, {0, 1}, {0, 2}, {0, 3}}, "1234"},
                  {{{2, 0}, {2, 1}, {2, 2}, {2, 3}}, "7890"},
                  {{{0, 0}, {1, 0}, {2, 0}}, "157"},
                  {{{0, 2}, {1, 2}, {2, 2}}, "369"}}},
        ScanCase{"NoRunOfThree", {"12-", "-34"}, {}}, ScanCase{"AllBlocked", {"---", "---"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Open cells exist, but no run is longer than two in either direction. Set-up must still show the
// count, as "0/0", while making no group, no draw and no frame.
TEST(Catalogue, BoardWithoutSlotsShowsZeroOfZeroAndMakesNoFrame) {
    FakeHost host;
    Puzzle puzzle(host);
    host.resources["l"] = LevelText({"12-", "-34"});
    ASSERT_FALSE(puzzle.LoadLevelFile("l").has_value());
    puzzle.BuildOpenGrid();
    puzzle.BuildSlotsAndCatalogue();
    EXPECT_TRUE(puzzle.slots.empty());
    EXPECT_TRUE(puzzle.sequenceGroups.empty());
    EXPECT_TRUE(host.frames.empty());
    EXPECT_EQ(host.fitCountShown, (std::vector<std::string>{"0/0"}));
    EXPECT_TRUE(host.randomRequests.empty());
}

// ---- Grouping --------------------------------------------------------------------------------

TEST(Catalogue, InsertSortedUniqueTable) {
    struct Case {
        std::vector<int32_t> before;
        int32_t value;
        std::vector<int32_t> after;
    };
    // Covers an empty list, insertion at the front, middle and end, and values already present,
    // which must leave the list as it was.
    const Case cases[] = {
        {{}, 3, {3}},
        {{3}, 3, {3}},
        {{3}, 2, {2, 3}},
        {{3}, 4, {3, 4}},
        {{3, 5}, 4, {3, 4, 5}},
        {{3, 4, 5}, 5, {3, 4, 5}},
        {{3, 4, 5}, 3, {3, 4, 5}},
        {{3, 5, 9}, 10, {3, 5, 9, 10}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> lengths = c.before;
        Puzzle::InsertSortedUnique(lengths, c.value);
        EXPECT_EQ(lengths, c.after);
    }
}

// The slots are written by hand with only an answer, so grouping is shown to need neither cells
// nor a loaded level. Lengths arrive as 5, 3, 4, 3, 3, 5 and come out as 3, 4, 5. The repeated
// "123" is kept, because each slot needs a sequence of its own.
TEST(Catalogue, GroupsByAscendingLengthInSlotOrderWithDuplicates) {
    FakeHost host;
    Puzzle puzzle(host);
    puzzle.slots = {{{}, "12345", ""}, {{}, "123", ""}, {{}, "9876", ""},
                    {{}, "123", ""},   {{}, "456", ""}, {{}, "55555", ""}};
    puzzle.GroupSequencesByLength();
    EXPECT_EQ(puzzle.sequenceGroups, (std::vector<std::vector<std::string>>{
                                         {"123", "123", "456"}, {"9876"}, {"12345", "55555"}}));
}

// ---- Shuffle -------------------------------------------------------------------------------

TEST(Catalogue, ShuffleSwapCountsTable) {
    // The product is cut, not rounded: 4 entries give 2.8 and so 2 swaps, and 1 entry gives 0.7
    // and so none.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 0},  {2, 1},    {3, 2},        {4, 2},
                                                 {5, 3}, {10, 7}, {100, 70}, {99999, 69999}};
    for (const auto& [n, swaps] : cases) {
        EXPECT_EQ(Puzzle::ShuffleSwapCount(n, 0.7f), swaps) << n;
    }
}

TEST(Catalogue, ShuffleSwapCountIsSevenTenthsUpTo100000) {
    // The expected value uses integer division, free of float rounding; 7 * 100000 still fits in
    // 32 bits. ASSERT stops at the first wrong n rather than reporting thousands.
    for (int32_t n = 0; n <= 100000; ++n) {
        ASSERT_EQ(Puzzle::ShuffleSwapCount(n, SHUFFLE_FACTOR), 7 * n / 10) << n;
    }
}

TEST(Catalogue, ShuffleSwapCountTruncatesThe32BitProduct) {
    // In 32-bit float 0.7f * 10 rounds to exactly 7; a 64-bit product of the same factor would
    // give 6.9999998... and truncate to 6.
    EXPECT_EQ(static_cast<int32_t>(10.0 * static_cast<double>(0.7f)), 6);
    EXPECT_EQ(Puzzle::ShuffleSwapCount(10, 0.7f), 7);
    // 3.5 is cut to 3, and a factor of 1 gives exactly one swap per entry.
    EXPECT_EQ(Puzzle::ShuffleSwapCount(7, 0.5f), 3);
    EXPECT_EQ(Puzzle::ShuffleSwapCount(5, 1.0f), 5);
}

// Fixes the order in which draws are consumed: both positions of one swap, then the next swap.
// Starting from a b c d e, (0,4) gives e b c d a, (1,1) changes nothing, and (2,3) gives e b d c
// a. Drawing all first positions before the second ones would end differently.
TEST(Catalogue, ShuffleDrawsAThenBForEachSwap) {
    FakeHost host;
    Puzzle puzzle(host);
    std::vector<std::string> group = {"a", "b", "c", "d", "e"};
    host.script = {0, 4, 1, 1, 2, 3};  // 3 swaps: (0,4), (1,1), (2,3)
    puzzle.ShuffleSequences(group, 0.7f);
    EXPECT_EQ(group, (std::vector<std::string>{"e", "b", "d", "c", "a"}));
    // Five entries give 3 swaps and 6 draws, each over the full range 0 to 5; the range does not
    // shrink as the shuffle proceeds.
    EXPECT_EQ(host.randomRequests, (std::vector<std::pair<int32_t, int32_t>>(6, {0, 5})));
    EXPECT_TRUE(host.script.empty());
}

TEST(Catalogue, ShuffleOfOneEntryNeverDraws) {
    FakeHost host;
    Puzzle puzzle(host);
    std::vector<std::string> group = {"a"};
    puzzle.ShuffleSequences(group, 0.7f);
    EXPECT_EQ(group, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(host.randomRequests.empty());
}

TEST(Catalogue, SetUpShufflesEveryGroupInTurn) {
    FakeHost host;
    Puzzle puzzle(host);
    // Lengths 3 (3 slots: 2 swaps) and 4 (2 slots: 1 swap).
    host.resources["l"] = LevelText({"123-4567", "--------", "891-2345", "--------", "234-----"});
    ASSERT_FALSE(puzzle.LoadLevelFile("l").has_value());
    puzzle.BuildOpenGrid();
    puzzle.BuildSlotsAndCatalogue();
    // The shorter length comes first: 2 swaps make four draws over 3 entries, then 1 swap makes
    // two draws over 2. Fully blocked rows keep the columns from adding slots.
    EXPECT_EQ(host.randomRequests, (std::vector<std::pair<int32_t, int32_t>>{
                                       {0, 3}, {0, 3}, {0, 3}, {0, 3}, {0, 2}, {0, 2}}));
}

// ---- Slices and frames -------------------------------------------------------------------

TEST(Catalogue, SliceSequencesTable) {
    const std::vector<std::string> g = {"a", "b", "c", "d", "e", "f"};
    using V = std::vector<std::string>;
    // The arguments are the start and the largest number to take. A slice that runs past the end
    // is shortened, so 4 entries from position 4 of 6 give just two.
    EXPECT_EQ(Puzzle::SliceSequences(g, 0, 4), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(Puzzle::SliceSequences(g, 4, 4), (V{"e", "f"}));
    EXPECT_EQ(Puzzle::SliceSequences(g, 2, 1), (V{"c"}));
    // A start at the end or beyond it gives an empty list instead of an out-of-range read.
    EXPECT_EQ(Puzzle::SliceSequences(g, 6, 4), V{});
    EXPECT_EQ(Puzzle::SliceSequences(g, 9, 4), V{});
    EXPECT_EQ(Puzzle::SliceSequences(g, 0, 0), V{});
    EXPECT_EQ(Puzzle::SliceSequences(g, 0, 100), g);
    EXPECT_EQ(Puzzle::SliceSequences({}, 0, 4), V{});
}

// A frame holds one length only: the two short sequences are not topped up from the next group.
// Nine entries split into 4, 4 and 1, exactly four make one frame with no empty one after it, and
// the index keeps counting across lengths.
TEST(Catalogue, FramesFollowAcrossLengthsFourAtATime) {
    FakeHost host;
    Puzzle puzzle(host);
    puzzle.sequenceGroups = {
        {"111", "222"},
        {"1111", "2222", "3333", "4444"},
        {"10000", "20000", "30000", "40000", "50000", "60000", "70000", "80000", "90000"}};
    puzzle.CreateFrames();
    EXPECT_EQ(host.frames, (std::vector<FakeFrame>{{0, 3, {"111", "222"}},
                                                   {1, 4, {"1111", "2222", "3333", "4444"}},
                                                   {2, 5, {"10000", "20000", "30000", "40000"}},
                                                   {3, 5, {"50000", "60000", "70000", "80000"}},
                                                   {4, 5, {"90000"}}}));
}

TEST(Catalogue, FrameIndexComesFromThePanel) {
    FakeHost host;
    Puzzle puzzle(host);
    // Pushed directly, so GetFrameCount already returns 1 and the new frame must get index 1,
    // although it is the first that this puzzle makes.
    host.frames.push_back({0, 9, {}});  // a frame that existed before
    puzzle.sequenceGroups = {{"123"}};
    puzzle.CreateFrames();
    ASSERT_EQ(host.frames.size(), 2u);
    EXPECT_EQ(host.frames[1], (FakeFrame{1, 3, {"123"}}));
}

// Two slots share the answer "123", and the panel must offer it twice, because filling a slot uses
// up one button.
TEST(Catalogue, EqualAnswersGiveTwoButtons) {
    FakeHost host;
    Puzzle puzzle(host);
    host.resources["l"] = LevelText({"123", "---", "123"});
    ASSERT_FALSE(puzzle.LoadLevelFile("l").has_value());
    puzzle.BuildOpenGrid();
    puzzle.BuildSlotsAndCatalogue();
    EXPECT_EQ(puzzle.sequenceGroups, (std::vector<std::vector<std::string>>{{"123", "123"}}));
    EXPECT_EQ(host.frames, (std::vector<FakeFrame>{{0, 3, {"123", "123"}}}));
    EXPECT_EQ(host.buttons.size(), 2u);
}

}  // namespace
}  // namespace slotwise::test
