/*
 * Checks the level text format, the board built from it and the printed listing of a level file.
 * Table cases compare the strict grammar check with an expected fragment of its message. The board
 * tests cover writing a text back, finding slots and recognising the same solution in another
 * orientation. The print tests write a temporary file, pass its path to PrintLevel and look at the
 * exit code, output and error text.
 */
#include <gtest/gtest.h>

#include "TestBoards.h"
#include "tools/Board.h"
#include "tools/Printer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace slotwise {
namespace {

using test::BoardFromText;

struct GrammarCase {
    const char* name;
    const char* text;
    // A fragment is enough, because the test searches for it inside the reported problem.
    const char* problem;  // "" when the text is in the shipped form
};

const GrammarCase GRAMMAR_CASES[] = {
    {"shipped form", "2,4\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0\n", ""},
    {"carriage returns", "2,4\r\n1_1,2_0,3_0,-_0\r\n-_0,5_0,6_1,7_0\r\n", "carriage return"},
    {"no final line feed", "2,4\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0",
     "does not end with a line feed"},
    {"blank line after the rows", "2,4\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0\n\n", "3 row lines"},
    {"missing row", "2,4\n1_1,2_0,3_0,-_0\n", "1 row lines"},
    {"blanks in the header", "2, 4\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0\n", "header"},
    {"third header field", "2,4,1\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0\n", "header"},
    {"surplus token", "2,4\n1_1,2_0,3_0,-_0,-_0\n-_0,5_0,6_1,7_0\n", "5 tokens"},
    {"second underscore", "2,4\n1_1_0,2_0,3_0,-_0\n-_0,5_0,6_1,7_0\n", "token \"1_1_0\""},
    {"revealed blocked cell", "2,4\n1_1,2_0,3_0,-_1\n-_0,5_0,6_1,7_0\n", "token \"-_1\""},
    {"letter in a cell", "2,4\n1_1,a_0,3_0,-_0\n-_0,5_0,6_1,7_0\n", "token \"a_0\""},
};

class StrictGrammar : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(StrictGrammar, FindsTheFirstDeviation) {
    const GrammarCase& c = GetParam();
    const std::string problem = StrictGrammarProblem(c.text);
    // The accepted form needs its own exact comparison: an empty fragment is found in any string,
    // so the search below would pass whatever was reported.
    if (std::string(c.problem).empty()) {
        EXPECT_EQ(problem, "") << c.name;
    } else {
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, StrictGrammar, ::testing::ValuesIn(GRAMMAR_CASES),
                         test::CaseName());

TEST(Board, WritesTheShippedFormAndReadsItBack) {
    const std::string text = "2,4\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0\n";
    const Board board = BoardFromText(text);
    EXPECT_EQ(board.OpenCount(), 6);
    EXPECT_EQ(board.RevealCount(), 2);
    EXPECT_EQ(WriteLevelText(board), text);
    // Only the two rows count as slots. The columns 2-5 and 3-6 are runs of two open cells and
    // yield none.
    const std::vector<BoardSlot> slots = BoardSlots(board);
    ASSERT_EQ(slots.size(), 2U);
    EXPECT_EQ(slots[0].answer, "123");
    EXPECT_EQ(slots[1].answer, "567");
}

TEST(Board, TurnedAndMirroredBoardsAreAlike) {
    const Board board = BoardFromText("2,3\n1_0,2_0,3_0\n-_0,4_0,5_0\n");
    // The first board rotated by half a turn: 123/-45 read backwards is 54-/321. The next one
    // swaps its rows and columns, and the last changes a single digit, 5 to 6.
    const Board turned = BoardFromText("2,3\n5_0,4_0,-_0\n3_0,2_0,1_0\n");
    const Board transposed = BoardFromText("3,2\n1_0,-_0\n2_0,4_0\n3_0,5_0\n");
    const Board other = BoardFromText("2,3\n1_0,2_0,3_0\n-_0,4_0,6_0\n");
    EXPECT_EQ(CanonicalSolution(board), CanonicalSolution(turned));
    EXPECT_EQ(CanonicalSolution(board), CanonicalSolution(transposed));
    EXPECT_NE(CanonicalSolution(board), CanonicalSolution(other));
}

class PrintFile : public ::testing::Test {
  protected:
    void TearDown() override { std::filesystem::remove(path_); }
    std::string Write(const std::string& text) {
        // The process id and test name keep tests running side by side off each other's files. A
        // second Write in one test reuses the path and replaces the content.
        path_ = (std::filesystem::temp_directory_path() /
                 ("slotwise-print-" + std::to_string(::getpid()) + "-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  ".txt"))
                    .string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Binary mode keeps line endings as given.
        std::ofstream(path_, std::ios::binary) << text;
        return path_;
    }
    std::string path_;
};

TEST_F(PrintFile, ListsTheWorkedExampleThroughTheRules) {
    const PrintResult result = PrintLevel(Write("2,4\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0\n"), 3);
    EXPECT_EQ(result.exitCode, 0);
    const std::string& out = result.out;
    EXPECT_NE(out.find("board 2 rows x 4 columns, 6 open cells, 2 revealed"), std::string::npos);
    // One printed row shows three views side by side: the digits, open against blocked cells, and
    // revealed against hidden ones.
    EXPECT_NE(out.find("1 2 3 -    o o o #    * . . #"), std::string::npos) << out;
    EXPECT_NE(out.find("- 5 6 7    # o o o    # . * ."), std::string::npos) << out;
    EXPECT_NE(out.find("slots 2 (fit count 0/2)"), std::string::npos) << out;
    EXPECT_NE(out.find("0  row    r0 c0-2  length 3  123"), std::string::npos) << out;
    EXPECT_NE(out.find("1  row    r1 c1-3  length 3  567"), std::string::npos) << out;
    // Both answers have length 3 and share one frame; what follows on the frame's line is left
    // unchecked.
    EXPECT_NE(out.find("frames 1\n  frame 0  length 3  "), std::string::npos) << out;
}

TEST_F(PrintFile, TheSeedDecidesTheShuffle) {
    // The blocked cell splits the row into 123 and 456, which gives two answers to shuffle.
    const std::string path = Write("1,9\n1_0,2_0,3_0,-_0,4_0,5_0,6_0,-_0,-_0\n");
    EXPECT_EQ(PrintLevel(path, 5).out, PrintLevel(path, 5).out);
}

TEST_F(PrintFile, AMalformedFileGivesTheReadersErrorAndStatusTwo) {
    const std::string path = Write("2,4\n1_1,2_0\n");
    const PrintResult result = PrintLevel(path, 1);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(path + ": line 2: row holds 2 tokens"), std::string::npos)
        << result.err;
    EXPECT_EQ(PrintLevel("/nonexistent/level.txt", 1).exitCode, 2);
}

}  // namespace
}  // namespace slotwise
