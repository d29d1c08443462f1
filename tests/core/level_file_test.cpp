/*
 * Feeds level texts to the reader and compares the board it builds or the error it returns. A text
 * starts with a rows,columns header; each row line then holds comma-separated tokens, a cell text
 * and a 0 or 1 flag joined by an underscore. One table holds spellings that must read like a plain
 * example, another the texts that must be refused. The refusals go through a Puzzle on a fake
 * host, so they also cover the log entry and the state that a failed load must leave alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"
#include "core/LevelFile.h"
#include "core/Puzzle.h"

namespace slotwise::test {
namespace {

// Two rows of four. In 1_1 the cell text is 1 and the flag 1 shows it from the start; in -_0 the
// dash is a blocked cell.
const char* const kExample = "2,4\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0";

// The size comes from the outer vector and its first row, so there must be at least one row, and
// none may be longer than the first.
Grid<int32_t> IntGrid(const std::vector<std::vector<int32_t>>& rows) {
    Grid<int32_t> grid(static_cast<int32_t>(rows.size()), static_cast<int32_t>(rows[0].size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            grid.At(static_cast<int32_t>(r), static_cast<int32_t>(c)) = rows[r][c];
    return grid;
}

Grid<std::string> TextGrid(const std::vector<std::vector<std::string>>& rows) {
    Grid<std::string> grid(static_cast<int32_t>(rows.size()), static_cast<int32_t>(rows[0].size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            grid.At(static_cast<int32_t>(r), static_cast<int32_t>(c)) = rows[r][c];
    return grid;
}

TEST(LevelFile, WorkedExampleYieldsTheBoardModel) {
    FakeHost host;
    Puzzle puzzle(host);
    host.resources["Data/Pack0/lst_0"] = kExample;
    ASSERT_FALSE(puzzle.LoadLevelFile(LevelPath(0, 0)).has_value());
    // The open grid is not in the file: this step derives it from the solution grid, 1 for a digit
    // and -1 for a dash.
    puzzle.BuildOpenGrid();
    EXPECT_EQ(puzzle.rowCount, 2);
    EXPECT_EQ(puzzle.colCount, 4);
    EXPECT_EQ(puzzle.solutionGrid, TextGrid({{"1", "2", "3", "-"}, {"-", "5", "6", "7"}}));
    EXPECT_EQ(puzzle.openGrid, IntGrid({{1, 1, 1, -1}, {-1, 1, 1, 1}}));
    EXPECT_EQ(puzzle.revealGrid, IntGrid({{1, 0, 0, 0}, {0, 0, 1, 0}}));
    EXPECT_TRUE(host.logs.empty());
}

TEST(LevelFile, InitialStateBeforeTheFileIsRead) {
    FakeHost host;
    Puzzle puzzle(host);
    // 5 x 5 is only a starting value, as the grids are still empty. The refusal tests rely on it
    // to see that a failed load left the counts alone.
    EXPECT_EQ(puzzle.rowCount, 5);
    EXPECT_EQ(puzzle.colCount, 5);
    EXPECT_TRUE(puzzle.solutionGrid.Empty());
    EXPECT_TRUE(puzzle.openGrid.Empty());
    EXPECT_TRUE(puzzle.revealGrid.Empty());
    EXPECT_TRUE(puzzle.slots.empty());
    EXPECT_EQ(puzzle.selectedSlot, -1);
    EXPECT_EQ(puzzle.currLength, 0);
    EXPECT_EQ(puzzle.fitCount, 0);
    EXPECT_TRUE(puzzle.sequenceGroups.empty());
    EXPECT_TRUE(puzzle.touchAllowed);
}

TEST(LevelFile, LevelPathHasNoLeadingZerosAndNoExtension) {
    EXPECT_EQ(LevelPath(0, 0), "Data/Pack0/lst_0");
    EXPECT_EQ(LevelPath(6, 249), "Data/Pack6/lst_249");
}

// ---- What the reader accepts: each case reads exactly like the plain worked example. ----------

struct AcceptCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and needs each name to be unique in the suite.
    const char* name;
    std::string text;
};

void PrintTo(const AcceptCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelFileAccepts : public ::testing::TestWithParam<AcceptCase> {};

// The reference goes through the same reader, so this shows only that both spellings agree; the
// values themselves are pinned by the worked example above.
TEST_P(LevelFileAccepts, SameBoardAsThePlainExample) {
    LevelParse plain = ParseLevelText("p", kExample);
    LevelParse parse = ParseLevelText("p", GetParam().text);
    ASSERT_TRUE(parse.Ok()) << parse.error.Message();
    EXPECT_EQ(parse.level->rowCount, plain.level->rowCount);
    EXPECT_EQ(parse.level->colCount, plain.level->colCount);
    EXPECT_EQ(parse.level->solutionGrid, plain.level->solutionGrid);
    EXPECT_EQ(parse.level->revealGrid, plain.level->revealGrid);
}

// Carriage returns are dropped wherever they stand, so a 1 and _1 with one between them read as
// 1_1; the line feed alone ends a line. Whatever lies beyond the needed header fields, tokens,
// token parts or row lines is ignored, even if it could not be parsed: with four columns, the
// fifth token 9_1 and the sixth, x, have no effect. Header fields and flags are read as integers
// with blanks and signs allowed, so 2_-0 has flag 0.
INSTANTIATE_TEST_SUITE_P(
    Grammar, LevelFileAccepts,
    ::testing::Values(
        AcceptCase{"Plain", kExample},
        AcceptCase{"CrLfLineEnds", "2,4\r\n1_1,2_0,3_0,-_0\r\n-_0,5_0,6_1,7_0\r\n"},
        AcceptCase{"CrAnywhere", "\r2,\r4\r\n1\r_1,2_\r0,3_0\r,-_0\r\n-_0,5_0,6_1,7_0\r"},
        AcceptCase{"OnlyCrs", "2,4\r\r\n1_1,2_0,3_0,-_0\n\r-_0,5_0,6_1,7_0"},
        AcceptCase{"FinalLineFeed", "2,4\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0\n"},
        AcceptCase{"SurplusTokens", "2,4\n1_1,2_0,3_0,-_0,9_1,x\n-_0,5_0,6_1,7_0,,"},
        AcceptCase{"SurplusParts", "2,4\n1_1_7,2_0_x_y,3_0_,-_0\n-_0,5_0,6_1__,7_0_1"},
        AcceptCase{"SurplusHeaderFields", "2,4,7\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0"},
        AcceptCase{"SurplusHeaderJunk", "2,4,x,,\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0"},
        AcceptCase{"BlanksAroundHeader", " 2 ,\t4\t\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0"},
        AcceptCase{"SignsInHeader", "+2,+4\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0"},
        AcceptCase{"BlanksAndSignsInFlags", "2,4\n1_ +1 ,2_-0,3_+0,-_ 0\n-_0,5_0\t,6_1 ,7_ 0"},
        AcceptCase{"LinesAfterTheBoardIgnored",
                   "2,4\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0\ngarbage\n\n9,9"},
        AcceptCase{"EmptyLinesAfterTheBoard", "2,4\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0\n\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A flag of 1 on a dash is kept in the reveal grid, yet the open grid follows the cell text alone
// and gives -1. The flag must still be 0 or 1: the refusal table has -_7.
TEST(LevelFile, BlockedCellFlagIsReadAndChangesNothingElse) {
    LevelParse parse = ParseLevelText("p", "1,3\n-_1,2_0,3_0");
    ASSERT_TRUE(parse.Ok());
    EXPECT_EQ(parse.level->solutionGrid.At(0, 0), "-");
    EXPECT_EQ(parse.level->revealGrid.At(0, 0), 1);
    EXPECT_EQ(BuildOpenGridFrom(parse.level->solutionGrid).At(0, 0), -1);
}

TEST(LevelFile, LargestBoardIsAccepted) {
    std::vector<std::string> rows(32, std::string(32, '7'));
    LevelParse parse = ParseLevelText("p", LevelText(rows));
    ASSERT_TRUE(parse.Ok()) << parse.error.Message();
    EXPECT_EQ(parse.level->rowCount, 32);
    EXPECT_EQ(parse.level->colCount, 32);
}

TEST(LevelFile, SmallestBoardIsAccepted) {
    LevelParse parse = ParseLevelText("p", "1,1\n4_0");
    ASSERT_TRUE(parse.Ok()) << parse.error.Message();
    EXPECT_EQ(parse.level->solutionGrid.At(0, 0), "4");
}

// ---- What the reader refuses: an error naming the path, the line and what is wrong. -----------

struct RejectCase {
    const char* name;
    std::optional<std::string> text;  // nullopt: the resource does not exist
    int32_t line;
    const char* reason;  // a part of the reason
};

void PrintTo(const RejectCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelFileRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(LevelFileRejects, ReturnsTheErrorAndBuildsNoHalfBoard) {
    const RejectCase& c = GetParam();
    FakeHost host;
    Puzzle puzzle(host);
    const std::string path = "Data/Pack3/lst_17";
    if (c.text)
        host.resources[path] = *c.text;

    std::optional<LevelError> error = puzzle.LoadLevelFile(path);

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->path, path);
    EXPECT_EQ(error->line, c.line);
    EXPECT_NE(error->reason.find(c.reason), std::string::npos) << error->reason;
    const std::string message = error->Message();
    // A backward search from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
    if (c.line > 0) {
        EXPECT_NE(message.find("line " + std::to_string(c.line) + ": "), std::string::npos);
    }
    ASSERT_EQ(host.logs.size(), 1u);
    EXPECT_EQ(host.logs[0].first, LogLevel::Error);
    EXPECT_EQ(host.logs[0].second, message);
    // Nothing of the failed file reaches the puzzle state.
    EXPECT_EQ(puzzle.rowCount, 5);
    EXPECT_EQ(puzzle.colCount, 5);
    EXPECT_TRUE(puzzle.solutionGrid.Empty());
    EXPECT_TRUE(puzzle.revealGrid.Empty());
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, LevelFileRejects,
    ::testing::Values(
        RejectCase{"MissingResource", std::nullopt, 0, "missing resource"},
        RejectCase{"LargerThanALevelCanBe", std::string(MAX_LEVEL_FILE_BYTES + 1, '\n'), 0,
                   "bytes allowed"},
        RejectCase{"EmptyFile", "", 1, "two integers"},
        RejectCase{"OnlyLineFeed", "\n", 1, "two integers"},
        RejectCase{"HeaderWithOneField", "2\n1_0,2_0,3_0", 1, "two integers"},
        RejectCase{"HeaderWithEmptySecondField", "2,\n1_0", 1, "two integers"},
        RejectCase{"HeaderNotANumber", "a,4\n1_0", 1, "two integers"},
        RejectCase{"HeaderColumnsNotANumber", "2,four\n1_0", 1, "two integers"},
        RejectCase{"HeaderDecimalPoint", "2.0,4\n1_0", 1, "two integers"},
        RejectCase{"HeaderBlankInsideNumber", "1 2,4\n1_0", 1, "two integers"},
        RejectCase{"HeaderSignWithoutDigits", "+,4\n1_0", 1, "two integers"},
        RejectCase{"HeaderOverflow", "99999999999,4\n1_0", 1, "two integers"},
        RejectCase{"ZeroRows", "0,4\n", 1, "outside 1 to 32"},
        RejectCase{"ZeroColumns", "2,0\n\n", 1, "outside 1 to 32"},
        RejectCase{"NegativeRows", "-2,4\n", 1, "outside 1 to 32"},
        RejectCase{"TooManyRows", "33,1\n", 1, "outside 1 to 32"},
        RejectCase{"TooManyColumns", "1,33\n", 1, "outside 1 to 32"},
        RejectCase{"HugeSize", "2147483647,2147483647\n", 1, "outside 1 to 32"},
        RejectCase{"NoRowLines", "2,4", 2, "missing row line"},
        RejectCase{"FewerRowLines", "2,4\n1_1,2_0,3_0,-_0", 3, "missing row line"},
        RejectCase{"FewerRowLinesFinalLineFeed", "2,4\n1_1,2_0,3_0,-_0\n", 3, "missing row line"},
        RejectCase{"FewerTokens", "2,4\n1_1,2_0,3_0\n-_0,5_0,6_1,7_0", 2, "holds 3 tokens"},
        RejectCase{"EmptyRowLineInside", "2,4\n\n-_0,5_0,6_1,7_0", 2, "holds 1 tokens"},
        RejectCase{"TokenWithoutUnderscore", "2,4\n1_1,2_0,3_0,-_0\n-_0,5_0,61,7_0", 3,
                   "token 3 \"61\" has no underscore"},
        RejectCase{"EmptyToken", "2,4\n1_1,,3_0,-_0\n-_0,5_0,6_1,7_0", 2, "no underscore"},
        RejectCase{"FlagTwo", "2,4\n1_2,2_0,3_0,-_0\n-_0,5_0,6_1,7_0", 2, "not 0 or 1"},
        RejectCase{"FlagMinusOne", "2,4\n1_-1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0", 2, "not 0 or 1"},
        RejectCase{"FlagMissing", "2,4\n1_,2_0,3_0,-_0\n-_0,5_0,6_1,7_0", 2, "not 0 or 1"},
        RejectCase{"FlagNotANumber", "2,4\n1_1,2_0,3_x,-_0\n-_0,5_0,6_1,7_0", 2, "not 0 or 1"},
        RejectCase{"FlagDecimal", "2,4\n1_1.0,2_0,3_0,-_0\n-_0,5_0,6_1,7_0", 2, "not 0 or 1"},
        RejectCase{"BlockedCellFlagNotAFlag", "2,4\n1_1,2_0,3_0,-_7\n-_0,5_0,6_1,7_0", 2,
                   "not 0 or 1"},
        RejectCase{"OpenTextTwoDigits", "2,4\n12_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0", 2,
                   "not one digit"},
        RejectCase{"OpenTextEmpty", "2,4\n1_1,2_0,3_0,-_0\n_0,5_0,6_1,7_0", 3, "not one digit"},
        RejectCase{"OpenTextLetter", "2,4\n1_1,a_0,3_0,-_0\n-_0,5_0,6_1,7_0", 2, "not one digit"},
        RejectCase{"OpenTextWithBlank", "2,4\n1_1, 2_0,3_0,-_0\n-_0,5_0,6_1,7_0", 2,
                   "not one digit"},
        RejectCase{"OpenTextDoubleDash", "2,4\n1_1,2_0,3_0,--_0\n-_0,5_0,6_1,7_0", 2,
                   "not one digit"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFile, ErrorQuotesLongOrBinaryTokensShortly) {
    std::string text = "1,1\n" + std::string(1000, 'x');
    // Index 4 is the first x, after 1,1 and the line feed, so index 5 puts a control byte inside
    // the token. The token alone is ten times the length allowed for the message below, so it
    // cannot be quoted whole.
    text[5] = '\x01';
    LevelParse parse = ParseLevelText("p", text);
    ASSERT_FALSE(parse.Ok());
    EXPECT_LT(parse.error.Message().size(), 100u);
    EXPECT_EQ(parse.error.Message().find('\x01'), std::string::npos);
}

TEST(LevelFile, ParseLevelIntTable) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // Blanks may surround the number but not follow its sign, so "+ 1" is refused while a padded 7
    // is read. Both ends of int32_t are tried together with the next value outside. The minimum is
    // written as -2147483647 - 1 because 2147483648 does not fit an int before the minus is
    // applied.
    const Case cases[] = {
        {"0", 0},
        {"7", 7},
        {"+7", 7},
        {"-7", -7},
        {" 7 ", 7},
        {"\t-12\t", -12},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"+", std::nullopt},
        {"--1", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"0x1", std::nullopt},
        {"+ 1", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseLevelInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(LevelFile, SuccessfulLoadReplacesTheInitialSize) {
    FakeHost host;
    Puzzle puzzle(host);
    // Rows and columns differ from each other and from the initial 5, so neither a swapped pair
    // nor a leftover value could pass.
    host.resources["a"] = "3,7\n" + std::string("1_0,2_0,3_0,4_0,5_0,6_0,7_0\n") +
                          "1_0,2_0,3_0,4_0,5_0,6_0,7_0\n1_0,2_0,3_0,4_0,5_0,6_0,7_0\n";
    ASSERT_FALSE(puzzle.LoadLevelFile("a").has_value());
    EXPECT_EQ(puzzle.rowCount, 3);
    EXPECT_EQ(puzzle.colCount, 7);
    EXPECT_EQ(puzzle.solutionGrid.Rows(), 3);
    EXPECT_EQ(puzzle.solutionGrid.Cols(), 7);
}

}  // namespace
}  // namespace slotwise::test
