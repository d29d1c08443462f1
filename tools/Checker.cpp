/*
 * Checks a folder of level files against the pack plans and collects what it finds as lines of
 * text. CheckLevelFolder lists unexpected entries, then takes the levels in order: the raw text
 * goes through the strict grammar and the parser, and the resulting board through CheckBoard for
 * solving and grading and CheckFigures for its design. Some state outlives a level: pattern counts
 * and the previous grade last for a pack, while the boards already seen and the grades of the
 * preceding pack carry over to the next. Packs and levels must therefore be visited in ascending
 * order.
 */
#include "tools/Checker.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>

#include "core/FileText.h"
#include "tools/Board.h"
#include "tools/Figures.h"
#include "tools/Grader.h"
#include "tools/Plan.h"
#include "tools/Solver.h"

namespace slotwise {

// Both numbers count from zero; pack 2, level 7 gives "Pack2/lst_7.txt". The result is both the
// path below the level folder and the name used in the report.
std::string LevelFileName(int32_t pack, int32_t level) {
    return "Pack" + std::to_string(pack) + "/lst_" + std::to_string(level) + ".txt";
}

namespace {

// Turns an index into zero-based row and column: cell 7 on a board 5 wide is "(1,2)".
std::string CellName(const Board& board, int32_t cell) {
    return "(" + std::to_string(cell / board.cols) + "," + std::to_string(cell % board.cols) + ")";
}

// Returns the level's grade, or nullopt when it has none (no slot, no single solution, or
// guessing). Sets `outOfBudget` when the solution count or the grade ran out of `budget`.
std::optional<int32_t> CheckBoard(const Board& board, const PackPlan& plan, int64_t budget,
                                  std::vector<std::string>& problems, bool& outOfBudget,
                                  Technique& hardest) {
    // A wrong size is noted but does not end the check, so one run can report several problems of
    // a level. Only findings that leave the later steps without a meaning return early.
    if (board.rows < plan.sideMin || board.rows > plan.sideMax || board.cols < plan.sideMin ||
        board.cols > plan.sideMax) {
        problems.push_back("size " + std::to_string(board.rows) + "x" + std::to_string(board.cols) +
                           " is outside the pack's " + std::to_string(plan.sideMin) + " to " +
                           std::to_string(plan.sideMax) + " per side");
    }
    if (BoardSlots(board).empty()) {
        problems.push_back("has no slots: no run of three or more open cells to fill");
        return std::nullopt;
    }
    const std::vector<int32_t> outside = CellsOutsideSlots(board);
    if (!outside.empty()) {
        std::string cells;
        for (int32_t cell : outside) {
            // The space goes in front of every cell but the first.
            cells += (cells.empty() ? "" : " ") + CellName(board, cell);
        }
        problems.push_back("open cells in no slot: " + cells);
    }
    const int32_t components = OpenComponentCount(board);
    if (components != 1) {
        problems.push_back("open cells form " + std::to_string(components) +
                           " separate groups, not one");
    }
    const int32_t reveals = board.RevealCount();
    if (reveals < plan.revealsMin || reveals > plan.revealsMax) {
        problems.push_back(std::to_string(reveals) + " revealed cells, the pack allows " +
                           std::to_string(plan.revealsMin) + " to " +
                           std::to_string(plan.revealsMax));
    }
    // A limit of 2 is enough to tell one solution from several without counting them all, and 0
    // asks for no grids to be kept.
    const SolveResult solve = CountSolutions(board, 2, 0, budget);
    // Tested before the budget: two solutions settle the matter even if the search was then cut
    // off. A count of 0 or 1 proves nothing until outOfBudget is ruled out, which is why "no
    // solution" comes last.
    if (solve.count > 1) {
        problems.push_back("has more than one solution");
        return std::nullopt;
    }
    if (solve.outOfBudget) {
        problems.push_back("the search budget of " + std::to_string(budget) +
                           " nodes ran out before the solutions were counted");
        outOfBudget = true;
        return std::nullopt;
    }
    if (solve.count == 0) {
        problems.push_back("has no solution");
        return std::nullopt;
    }
    // Gets the full budget again, not what the solution count left over.
    const GradeResult grade = GradeBoard(board, STRONGEST_TECHNIQUE, budget);
    // Comes before the test for `solved`, so that a grading run that was cut short is not reported
    // as a level that needs guessing.
    if (grade.outOfBudget) {
        problems.push_back("the grading budget of " + std::to_string(budget) +
                           " looks ran out before the grade was settled");
        outOfBudget = true;
        return std::nullopt;
    }
    if (!grade.solved) {
        problems.push_back("needs guessing");
        return std::nullopt;
    }
    // Written only once the grade is settled; on the earlier returns the caller keeps the value it
    // passed in.
    hardest = grade.hardest;
    int32_t checks = 0;
    // Relies on the order of the Technique values: the sum covers the uses of CrossingCheck and of
    // everything listed after it.
    for (int32_t t = static_cast<int32_t>(Technique::CrossingCheck); t < TECHNIQUE_COUNT; ++t) {
        checks += grade.uses[t];
    }
    if (checks < plan.crossingChecksMin) {
        problems.push_back("needs " + std::to_string(checks) +
                           " crossing checks or stronger steps, the pack needs at least " +
                           std::to_string(plan.crossingChecksMin));
    }
    // Also compares techniques by their order in the enum. The grade range is looked at only when
    // the technique lies in the band, so a level with the wrong technique does not get a second
    // line for its grade.
    if (grade.hardest < plan.techniqueMin || grade.hardest > plan.techniqueMax) {
        problems.push_back(std::string("needs ") + TechniqueName(grade.hardest) +
                           ", the pack's band is " + TechniqueName(plan.techniqueMin) + " to " +
                           TechniqueName(plan.techniqueMax));
    } else if (grade.grade < plan.gradeMin || grade.grade > plan.gradeMax) {
        problems.push_back("grade " + std::to_string(grade.grade) + " is outside the pack's " +
                           std::to_string(plan.gradeMin) + " to " + std::to_string(plan.gradeMax));
    }
    // The grade is returned even if problems were added above, so such a level still takes part in
    // the pack's order, quota and correlation checks.
    return grade.grade;
}

// The rules that keep a level one designed puzzle that is hard by reasoning, not by reading.
void CheckFigures(const Board& board, const PackPlan& plan, std::vector<std::string>& problems) {
    // These figures need neither a solution nor a grade, so they are checked for ungraded levels
    // as well. No test ends the function, and one board can add several lines.
    const LevelFigures figures = MeasureLevel(board);
    if (figures.lonelySlots > 0) {
        problems.push_back(std::to_string(figures.lonelySlots) + " slots cross no other slot");
    }
    if (figures.slotGroups > 1) {
        problems.push_back("slots form " + std::to_string(figures.slotGroups) +
                           " groups that share no cell, not one");
    }
    if (figures.openPermille < OPEN_PERMILLE_MIN) {
        // The comparison uses the exact permille and only the message divides by ten, rounding
        // down: 496 is printed as 49%.
        problems.push_back("only " + std::to_string(figures.openPermille / 10) +
                           "% of the cells are open, at least " +
                           std::to_string(OPEN_PERMILLE_MIN / 10) + "% look designed");
    }
    if (!figures.symmetric) {
        problems.push_back("blocked cells repeat under no turn or mirror");
    }
    if (figures.distinctDigits < plan.digitsMin) {
        problems.push_back("uses " + std::to_string(figures.distinctDigits) +
                           " distinct digits, the pack needs at least " +
                           std::to_string(plan.digitsMin));
    }
    if (figures.repeatedAnswers > 0) {
        problems.push_back(std::to_string(figures.repeatedAnswers) +
                           " answers repeat an answer of the level");
    }
    if (figures.largestGroup > plan.sameLengthMax) {
        problems.push_back(std::to_string(figures.largestGroup) +
                           " answers share one length, the pack allows " +
                           std::to_string(plan.sameLengthMax));
    }
    if (figures.longestAnswer > plan.lengthMax) {
        problems.push_back("an answer of " + std::to_string(figures.longestAnswer) +
                           " digits, the pack allows " + std::to_string(plan.lengthMax));
    }
    if (figures.nearPairs > plan.nearPairsMax) {
        problems.push_back(std::to_string(figures.nearPairs) +
                           " pairs of answers one digit apart, the pack allows " +
                           std::to_string(plan.nearPairsMax));
    }
}

}  // namespace

// The budget applies to the solution count and to the grading of one level separately; it is not
// shared across the folder.
CheckReport CheckLevelFolder(const std::filesystem::path& folder, int64_t budget) {
    namespace fs = std::filesystem;
    CheckReport report;
    std::error_code error;
    // With an error code, is_directory returns false instead of throwing when the path cannot be
    // examined, so that case is reported as "not a folder" too.
    if (!fs::is_directory(folder, error)) {
        report.problems.push_back(folder.string() + ": not a folder");
        return report;
    }

    std::set<std::string> expected;
    for (int32_t p = 0; p < PACK_COUNT; ++p) {
        expected.insert("Pack" + std::to_string(p));
    }
    // Directory iteration has no fixed order. Collecting the lines in a set sorts them, so the
    // same folder gives the same report; the sorting is by text, which puts "Pack10" before
    // "Pack2".
    std::set<std::string> extras;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (expected.count(name) == 0) {
            extras.insert(name + ": unexpected entry in the level folder");
        } else if (!entry.is_directory()) {
            extras.insert(name + ": is not a folder");
        }
    }
    for (int32_t p = 0; p < PACK_COUNT; ++p) {
        std::set<std::string> levelNames;
        for (int32_t l = 0; l < LEVELS_PER_PACK; ++l) {
            levelNames.insert("lst_" + std::to_string(l) + ".txt");
        }
        const fs::path packDir = folder / ("Pack" + std::to_string(p));
        // Nothing is reported here, since the level loop below tries to read each file of this
        // pack and reports each failure.
        if (!fs::is_directory(packDir, error)) {
            continue;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(packDir, error)) {
            const std::string name = entry.path().filename().string();
            if (levelNames.count(name) == 0) {
                extras.insert("Pack" + std::to_string(p) + "/" + name + ": unexpected file");
            }
        }
    }
    // Replaces the whole list, which is still empty here because the only earlier line is followed
    // by a return.
    report.problems.assign(extras.begin(), extras.end());

    // Declared outside the pack loop so that a board repeated in another pack is found too.
    std::map<std::string, std::string> firstWithBoard;
    // Grades of the pack before, in level order; empty for the first pack, which has nothing to
    // step up from.
    std::vector<double> previousPack;
    for (int32_t p = 0; p < PACK_COUNT; ++p) {
        std::vector<double> packGrades;
        std::vector<double> packCounts;
        const PackPlan& plan = PackPlans()[p];
        // For each blocked pattern, how often it was used and the name of its first level. It
        // starts afresh with each pack, so reuse across packs is not counted.
        std::map<std::string, std::pair<int32_t, std::string>> patternUses;
        int32_t previousGrade = 0;
        int32_t reachedTarget = 0;
        for (int32_t l = 0; l < LEVELS_PER_PACK; ++l) {
            const std::string name = LevelFileName(p, l);
            const fs::path path = folder / name;
            std::vector<std::string> problems;
            FileText read = ReadFileText(path, MAX_LEVEL_FILE_BYTES);
            if (!read.text) {
                report.problems.push_back(
                    name + ": " + (read.fault == FileFault::Missing ? "missing" : read.problem));
                // A file that cannot be read gives a single line and takes no part in the counts
                // and grades, so it neither breaks the pack's order nor adds to filesChecked.
                continue;
            }
            ++report.filesChecked;
            const std::string text = std::move(*read.text);
            // A grammar problem does not stop the file: it still goes to the parser and, if
            // accepted there, through all the board checks.
            const std::string grammar = StrictGrammarProblem(text);
            if (!grammar.empty()) {
                problems.push_back("grammar: " + grammar);
            }
            const LevelParse parse = ParseLevelText(name, text);
            if (!parse.Ok()) {
                problems.push_back("unreadable: " + parse.error.Message());
            } else {
                const Board board = BoardFromLevel(*parse.level);
                bool outOfBudget = false;
                Technique hardest = Technique::None;
                const std::optional<int32_t> grade =
                    CheckBoard(board, plan, budget, problems, outOfBudget, hardest);
                // Requires a grade, so an unsolved or unsettled level does not count towards the
                // pack's quota whatever climbTarget is.
                reachedTarget += grade && hardest >= plan.climbTarget ? 1 : 0;
                report.outOfBudget += outOfBudget ? 1 : 0;
                CheckFigures(board, plan, problems);
                const std::string pattern = PatternKey(board);
                // try_emplace leaves an existing entry alone, so the stored name stays that of the
                // first level. A new entry starts at 0 and the increment below counts this use;
                // every use beyond the maximum gets its own line.
                auto [uses, first] = patternUses.try_emplace(pattern, 0, name);
                if (++uses->second.first > PATTERN_USES_MAX) {
                    problems.push_back("blocked pattern used " +
                                       std::to_string(uses->second.first) +
                                       " times in the pack (first in " + uses->second.second +
                                       "), at most " + std::to_string(PATTERN_USES_MAX));
                }
                // Equal grades are in order; only a drop is reported.
                if (grade && *grade < previousGrade) {
                    problems.push_back("grade " + std::to_string(*grade) + " is below the " +
                                       std::to_string(previousGrade) +
                                       " of the level before: the pack is out of order");
                }
                // An ungraded level leaves the mark as it was, while a drop lowers it, so one easy
                // level is reported once: grades 50, 30, 40 give a line for the 30 but none for
                // the 40.
                previousGrade = grade.value_or(previousGrade);
                if (grade) {
                    // The two lists are filled together, so the same position means the same level
                    // in both, as the correlations below need.
                    packGrades.push_back(*grade);
                    packCounts.push_back(CountDeductions(board).deductions);
                }
                const std::string canonical = CanonicalSolution(board);
                // emplace keeps the first entry, so a third copy is also reported against the
                // first level. The key holds no reveal flags, so showing other digits does not
                // make a board new.
                auto [it, fresh] = firstWithBoard.emplace(canonical, name);
                if (!fresh) {
                    problems.push_back("same board as " + it->second +
                                       " (equal, turned or mirrored)");
                }
            }
            for (const std::string& problem : problems) {
                report.problems.push_back(name + ": " + problem);
            }
        }
        // Adding 999 rounds the share up to whole levels: 50 levels at 250 permille would give
        // 13499 / 1000 = 13, where the exact share is 12.5.
        const int32_t quota = (LEVELS_PER_PACK * plan.targetSharePermille + 999) / 1000;
        if (reachedTarget < quota) {
            report.problems.push_back("Pack" + std::to_string(p) + ": " +
                                      std::to_string(reachedTarget) + " levels need " +
                                      TechniqueName(plan.climbTarget) + " or more, at least " +
                                      std::to_string(quota));
        }
        // With fewer than 20 graded levels a tenth would hold less than two of them, so the rise
        // is not judged.
        if (packGrades.size() >= 20) {
            std::vector<double> number(packGrades.size());
            // Numbers the graded levels 0, 1, 2 and so on, not by file number. Levels left out do
            // not matter, as a rank correlation looks only at order.
            std::iota(number.begin(), number.end(), 0.0);
            const double byGrade = RankCorrelation(number, packGrades);
            const double byCount = RankCorrelation(number, packCounts);
            // Both measures have to rise with the level number; a good result in one does not make
            // up for the other.
            if (byGrade < RISE_CORRELATION_MIN || byCount < RISE_CORRELATION_MIN) {
                char text[200];
                std::snprintf(text, sizeof(text),
                              "Pack%d: the levels rise with their number by %.2f (grade) and %.2f "
                              "(count of deductions), at least %.2f each",
                              p, byGrade, byCount, RISE_CORRELATION_MIN);
                report.problems.push_back(text);
            }
            const std::vector<double> tenths = TenthMeansAll(packGrades);
            // max_element returns the first of equal maxima, so a last tenth that only ties with
            // an earlier one is reported as well.
            if (std::max_element(tenths.begin(), tenths.end()) != tenths.end() - 1) {
                report.problems.push_back("Pack" + std::to_string(p) +
                                          ": its last tenth of levels is not its hardest");
            }
        }
        // Skipped for the first pack and for a pack without grades. The pack after an ungraded one
        // is skipped too, because previousPack is then empty.
        if (!previousPack.empty() && !packGrades.empty()) {
            const double start = TenthMeans(packGrades).first;
            const double middle = TenthMeans(previousPack).middle;
            // The start must be no lower than the earlier pack's middle and no more than the
            // permitted share above it. With a middle of 200 and a limit of 1250 permille, 200 to
            // 250 would pass.
            if (start < middle || start * 1000.0 > middle * STEP_UP_PERMILLE_MAX) {
                char text[160];
                std::snprintf(text, sizeof(text),
                              "Pack%d: its first levels' grade %.0f is no gentle step up from the "
                              "%.0f in the middle of Pack%d (allowed %.0f to %.0f)",
                              p, start, middle, p - 1, middle,
                              middle * STEP_UP_PERMILLE_MAX / 1000.0);
                report.problems.push_back(text);
            }
        }
        // Moves the grades out, so this has to follow the last use of packGrades in the loop.
        previousPack = std::move(packGrades);
    }
    return report;
}

}  // namespace slotwise
