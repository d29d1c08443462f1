/*
 * Runs CheckLevelFolder on a temporary copy of the shipped level folder and looks for fixed
 * fragments in the problem lines it returns. The fixture makes a new copy for each of its tests,
 * so a test can delete, overwrite or swap level files without touching the assets or another test.
 * The unmodified copy has to pass with no problems; the other fixture tests rely on that, because
 * whatever is reported there must come from what they planted. Problem lines start with a level
 * file or a pack name and a colon, and the tests tell them apart by that prefix. One last test
 * needs no copy and passes a path that does not exist.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "TestBoards.h"
#include "tools/Checker.h"

namespace slotwise {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are on disk, which the carriage return case depends on. A
// file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A copy of the shipped level folder in a fresh temporary folder, removed afterwards.
class CheckerFolder : public ::testing::Test {
  protected:
    // The process id and the test name keep tests that run at the same time in separate folders.
    // Leftovers under the same name are removed first, because this copy has no overwrite option
    // and would throw on a file that already exists.
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("slotwise-check-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::copy(fs::path(SLOTWISE_ASSETS_DIR) / "Data", folder_, fs::copy_options::recursive);
    }
    // GoogleTest also calls this after a failed assertion, so a failing test leaves no folder
    // behind.
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_F(CheckerFolder, TheShippedLevelsPass) {
    const CheckReport report = CheckLevelFolder(folder_);
    // Seven packs of 250 levels, 1750 files. Without the count, a checker that looked at nothing
    // would report no problems and pass.
    EXPECT_EQ(report.filesChecked, 7 * 250);
    for (const std::string& problem : report.problems) {
        ADD_FAILURE() << problem;
    }
}

// Each defect goes into a file of its own where possible, then a single run has to report all of
// them. The second half checks the opposite: a problem outside the listed files fails the test, so
// a new defect needs an entry in both places unless it sits in pack 0.
TEST_F(CheckerFolder, ReportsEveryPlantedDefectOnItsFile) {
    // A small board that breaks exactly one rule (it is also too small for its pack, which the
    // checker may report as well).
    const std::string lonelyCell =
        "4,4\n1_0,2_0,3_0,-_0\n-_0,-_0,4_0,-_0\n5_0,6_0,7_0,-_0\n-_0,-_0,-_0,8_0\n";
    // Row 1 is blocked throughout, so the slot in row 0 and the slot in row 2 never touch,
    // although both reach column 2.
    const std::string twoIslands =
        "5,5\n1_0,2_0,3_0,-_0,-_0\n-_0,-_0,-_0,-_0,-_0\n-_0,-_0,4_0,5_0,6_0\n-_0,-_0,-_0,-_0,-_0\n"
        "-_0,-_0,-_0,-_0,-_0\n";
    // Nothing ties 123 and 456 to their rows: the two answers can trade places, which gives the
    // second solution.
    const std::string noCrossing = "3,3\n1_0,2_0,3_0\n-_0,-_0,-_0\n4_0,5_0,6_0\n";
    // Open cells that touch, but two slots that share no cell.
    const std::string sideBySide = "2,3\n1_1,2_0,3_0\n4_0,5_0,6_0\n";
    // Seven-digit rows where the pack allows six, and two columns one digit apart (181, 481).
    const std::string longRows =
        "3,7\n1_1,2_0,3_0,4_0,5_0,6_0,7_0\n8_0,-_0,-_0,8_0,-_0,-_0,8_0\n"
        "1_0,3_0,5_0,1_0,9_0,2_0,2_0\n";
    // The rows read 112 and 211, and so do the columns. That gives two distinct digits, four
    // answers of length 3 and two answers that repeat another one, so this board serves three
    // expectations.
    const std::string twoDigits = "3,3\n1_1,1_0,2_0\n1_0,-_0,1_0\n2_0,1_0,1_0\n";

    fs::remove(folder_ / "Pack1/lst_7.txt");
    std::string crlf = ReadFile(folder_ / "Pack0/lst_3.txt");
    // After the insert the newline sits at pos + 1, so the search resumes at pos + 2. Resuming any
    // earlier would find the same newline again and never end.
    for (size_t pos = crlf.find('\n'); pos != std::string::npos; pos = crlf.find('\n', pos + 2)) {
        crlf.insert(pos, "\r");
    }
    WriteFile(folder_ / "Pack0/lst_3.txt", crlf);
    // The header promises five rows of five cells, but only one row of two follows.
    WriteFile(folder_ / "Pack0/lst_4.txt", "5,5\n1_0,2_0\n");
    WriteFile(folder_ / "Pack0/lst_5.txt", lonelyCell);
    WriteFile(folder_ / "Pack0/lst_6.txt", twoIslands);
    WriteFile(folder_ / "Pack0/lst_7.txt", noCrossing);
    WriteFile(folder_ / "Pack0/lst_8.txt", test::TRANSPOSE_BOARD);
    WriteFile(folder_ / "Pack0/lst_13.txt", "1,1\n1_0\n");
    // All four cells are open, yet runs of two cells do not count as slots. The boards before and
    // after it reach the same result with a single cell and with no open cell.
    WriteFile(folder_ / "Pack0/lst_14.txt", "2,2\n1_0,2_0\n3_0,4_0\n");
    WriteFile(folder_ / "Pack0/lst_15.txt", "3,3\n-_0,-_0,-_0\n-_0,-_0,-_0\n-_0,-_0,-_0\n");
    // A lonely cell off the diagonal: row 0, column 4.
    WriteFile(folder_ / "Pack0/lst_17.txt",
              "3,5\n1_1,2_0,3_0,-_0,9_0\n-_0,-_0,-_0,-_0,-_0\n4_0,5_0,6_0,-_0,-_0\n");
    // One copy plants two kinds of defect: the level is too hard and too large for pack 0, and it
    // makes a twin. The twin is reported on the later file, Pack6/lst_100.txt, which names the
    // pack 0 file as the first.
    fs::copy_file(folder_ / "Pack6/lst_100.txt", folder_ / "Pack0/lst_9.txt",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(folder_ / "Pack2/lst_1.txt", folder_ / "Pack2/lst_2.txt",
                  fs::copy_options::overwrite_existing);
    WriteFile(folder_ / "Pack3/notes.txt", "scratch\n");
    WriteFile(folder_ / "Pack0/lst_10.txt", sideBySide);
    WriteFile(folder_ / "Pack0/lst_11.txt", longRows);
    WriteFile(folder_ / "Pack0/lst_12.txt", twoDigits);
    // A ring in one corner of a board that is mostly blocked.
    WriteFile(folder_ / "Pack0/lst_16.txt",
              "5,5\n1_1,2_0,3_0,-_0,-_0\n4_0,-_0,5_0,-_0,-_0\n6_0,7_0,8_0,-_0,-_0\n"
              "-_0,-_0,-_0,-_0,-_0\n-_0,-_0,-_0,-_0,-_0\n");
    // The same blocked pattern a third time, under other digits: every digit shifted by one
    // keeps the level unique and its grade.
    auto shifted = [](std::string text) {
        // Only a digit followed by an underscore is a cell's digit; the flag after the underscore
        // must stay, or other cells would be revealed. So 9_1 becomes 0_1, while a blocked -_0 is
        // left alone. At the last character, text[i + 1] is the string's terminating null, which
        // is valid to read.
        for (size_t i = text.find('\n') + 1; i < text.size(); ++i) {
            if (std::isdigit(static_cast<unsigned char>(text[i])) != 0 && text[i + 1] == '_') {
                text[i] = static_cast<char>('0' + (text[i] - '0' + 1) % 10);
            }
        }
        return text;
    };
    const std::string pattern = ReadFile(folder_ / "Pack4/lst_1.txt");
    WriteFile(folder_ / "Pack4/lst_2.txt", shifted(pattern));
    // Shifting twice gives digits that differ from both other boards. Only this third use may be
    // reported: lst_1 and lst_2 are absent from the list of allowed files below, so a problem on
    // either fails the test.
    WriteFile(folder_ / "Pack4/lst_3.txt", shifted(shifted(pattern)));
    // A level that needs a short trial, a step beyond its pack's crossing groups, in the place
    // its grade takes there.
    fs::copy_file(folder_ / "Pack5/lst_0.txt", folder_ / "Pack4/lst_120.txt",
                  fs::copy_options::overwrite_existing);
    // The hardest level of a pack first.
    fs::copy_file(folder_ / "Pack5/lst_249.txt", folder_ / "Pack5/lst_0.txt",
                  fs::copy_options::overwrite_existing);

    const CheckReport report = CheckLevelFolder(folder_);
    struct Expected {
        const char* file;
        const char* problem;
    };
    // The second string is a fragment, not the whole message, and a file appears once for each
    // problem it must show. For Pack0/lst_16.txt the share is 8 open cells of 25, which is 32%.
    const Expected expected[] = {
        {"Pack1/lst_7.txt", "missing"},
        {"Pack0/lst_3.txt", "grammar: holds a carriage return"},
        {"Pack0/lst_4.txt", "unreadable"},
        {"Pack0/lst_5.txt", "open cells in no slot: (3,3)"},
        {"Pack0/lst_17.txt", "open cells in no slot: (0,4)"},
        {"Pack0/lst_6.txt", "separate groups"},
        {"Pack0/lst_7.txt", "has more than one solution"},
        {"Pack0/lst_8.txt", "has more than one solution"},
        {"Pack0/lst_9.txt", ", the pack's band is single answer to single answer"},
        {"Pack0/lst_9.txt", "size 1"},
        {"Pack0/lst_13.txt", "has no slots"},
        {"Pack0/lst_14.txt", "has no slots"},
        {"Pack0/lst_15.txt", "has no slots"},
        {"Pack6/lst_100.txt", "same board as Pack0/lst_9.txt"},
        {"Pack2/lst_2.txt", "same board as Pack2/lst_1.txt"},
        {"Pack3/notes.txt", "unexpected file"},
        {"Pack0/lst_5.txt", "blocked cells repeat under no turn or mirror"},
        {"Pack0/lst_10.txt", "2 slots cross no other slot"},
        {"Pack0/lst_10.txt", "slots form 2 groups that share no cell"},
        {"Pack0/lst_11.txt", "an answer of 7 digits, the pack allows 6"},
        {"Pack0/lst_11.txt", "1 pairs of answers one digit apart, the pack allows 0"},
        {"Pack0/lst_12.txt", "uses 2 distinct digits, the pack needs at least 6"},
        {"Pack0/lst_12.txt", "4 answers share one length, the pack allows 3"},
        {"Pack0/lst_12.txt", "2 answers repeat an answer of the level"},
        {"Pack0/lst_16.txt", "only 32% of the cells are open, at least 50% look designed"},
        {"Pack4/lst_3.txt", "blocked pattern used 3 times in the pack (first in Pack4/lst_1.txt)"},
        {"Pack4/lst_120.txt",
         "needs short trial, the pack's band is crossing group to crossing group"},
        {"Pack5/lst_1.txt", "the pack is out of order"},
    };
    std::string all;
    for (const std::string& problem : report.problems) {
        all += problem + "\n";
    }
    for (const Expected& e : expected) {
        const std::string prefix = std::string(e.file) + ": ";
        bool found = false;
        for (const std::string& problem : report.problems) {
            // Calling rfind with position 0 can match only at the start, so this is a starts-with
            // test. File and fragment must occur in the same problem line.
            found = found ||
                    (problem.rfind(prefix, 0) == 0 && problem.find(e.problem) != std::string::npos);
        }
        EXPECT_TRUE(found) << e.file << " should report \"" << e.problem << "\"; report:\n" << all;
    }
    // Nothing is reported for the untouched files.
    for (const std::string& problem : report.problems) {
        // Pack 0 is exempt as a whole, since its small boards break further rules. For the other
        // packs only single files are listed, so a line about a whole pack, such as one starting
        // with "Pack4: ", fails too. Pack5/lst_0.txt and Pack5/lst_249.txt may be reported but are
        // not required to be, being copies of each other.
        EXPECT_TRUE(
            problem.rfind("Pack0", 0) == 0 || problem.rfind("Pack1/lst_7.txt", 0) == 0 ||
            problem.rfind("Pack2/lst_2.txt", 0) == 0 || problem.rfind("Pack3/notes.txt", 0) == 0 ||
            problem.rfind("Pack4/lst_3.txt", 0) == 0 ||
            problem.rfind("Pack4/lst_120.txt", 0) == 0 ||
            problem.rfind("Pack5/lst_0.txt", 0) == 0 || problem.rfind("Pack5/lst_1.txt", 0) == 0 ||
            problem.rfind("Pack5/lst_249.txt", 0) == 0 ||
            problem.rfind("Pack6/lst_100.txt", 0) == 0)
            << problem;
    }
}

TEST_F(CheckerFolder, APackThatOpensAboveTheStepUpIsReported) {
    // The first tenth of pack 2 made of its hardest level: far above the middle of pack 1.
    for (int32_t l = 0; l < 25; ++l) {
        // The 25 identical copies cause other problems as well; the test looks only for the line
        // about the pack's opening.
        fs::copy_file(folder_ / "Pack2/lst_249.txt", folder_ / LevelFileName(2, l),
                      fs::copy_options::overwrite_existing);
    }
    const CheckReport report = CheckLevelFolder(folder_);
    bool found = false;
    for (const std::string& problem : report.problems) {
        found = found || problem.rfind("Pack2: its first levels' grade", 0) == 0;
        // Pack 3 is untouched, and the changed opening of pack 2 must not be held against it. The
        // colon limits this to lines about the whole pack.
        EXPECT_EQ(problem.find("Pack3:"), std::string::npos) << problem;
    }
    EXPECT_TRUE(found);
}

TEST_F(CheckerFolder, APackThatOpensBelowThePreviousPacksMiddleIsReported) {
    // The first tenth of pack 2 made of pack 1's first level: below the middle of pack 1.
    for (int32_t l = 0; l < 25; ++l) {
        fs::copy_file(folder_ / "Pack1/lst_0.txt", folder_ / LevelFileName(2, l),
                      fs::copy_options::overwrite_existing);
    }
    const CheckReport report = CheckLevelFolder(folder_);
    bool found = false;
    for (const std::string& problem : report.problems) {
        // Same prefix as in the test above: an opening that is too easy and one that is too hard
        // share the start of their message.
        found = found || problem.rfind("Pack2: its first levels' grade", 0) == 0;
    }
    EXPECT_TRUE(found);
}

TEST_F(CheckerFolder, APackThatDoesNotRiseIsReported) {
    // Pack 3 played backwards: hardest first.
    for (int32_t l = 0; l < 125; ++l) {
        // Level l trades places with level 249 - l. Stopping at 125 matters: running on to 250
        // would swap each pair back and restore the original order.
        const fs::path a = folder_ / LevelFileName(3, l);
        const fs::path b = folder_ / LevelFileName(3, 249 - l);
        // Held in memory because the next line overwrites this file before its text is written to
        // the other one.
        const std::string first = ReadFile(a);
        WriteFile(a, ReadFile(b));
        WriteFile(b, first);
    }
    const CheckReport report = CheckLevelFolder(folder_);
    std::string all;
    for (const std::string& problem : report.problems) {
        all += problem + "\n";
    }
    EXPECT_NE(all.find("Pack3: the levels rise with their number by -1.00 (grade)"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("Pack3: its last tenth of levels is not its hardest"), std::string::npos)
        << all;
}

TEST_F(CheckerFolder, APackShortOfItsTechniqueIsReported) {
    // The last pack made of the pack before's levels, which stop at short trials.
    for (int32_t l = 0; l < 250; ++l) {
        fs::copy_file(folder_ / LevelFileName(5, l), folder_ / LevelFileName(6, l),
                      fs::copy_options::overwrite_existing);
    }
    const CheckReport report = CheckLevelFolder(folder_);
    std::string all;
    for (const std::string& problem : report.problems) {
        all += problem + "\n";
    }
    // Searching from the first pack 6 line keeps an earlier pack's message from satisfying the
    // test. If there is no such line, at is npos, the second search finds nothing and the
    // expectation fails as it should.
    const size_t at = all.find("Pack6: ");
    EXPECT_NE(all.find(" levels need deep chain or more, at least 125", at), std::string::npos)
        << all;
}

TEST(Checker, AMissingFolderIsOneProblem) {
    const CheckReport report = CheckLevelFolder("/nonexistent/slotwise/levels");
    // Exactly one problem, not one for each level that is absent. The assertion stops the test
    // here, before an empty list could be indexed.
    ASSERT_EQ(report.problems.size(), 1U);
    EXPECT_NE(report.problems[0].find("not a folder"), std::string::npos);
}

}  // namespace
}  // namespace slotwise
