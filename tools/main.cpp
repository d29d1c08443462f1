// slotwise-levels: the level content tool. Exit status 2 always means a file that cannot be read.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <thread>

#include "core/FileText.h"
#include "tools/Board.h"
#include "tools/Checker.h"
#include "tools/Figures.h"
#include "tools/Generator.h"
#include "tools/Grader.h"
#include "tools/Plan.h"
#include "tools/Printer.h"
#include "tools/Solver.h"

namespace {

using namespace slotwise;

int RunPrint(const std::string& file, uint64_t seed) {
    const PrintResult result = PrintLevel(file, seed);
    std::cout << result.out;
    std::cerr << result.err;
    return result.exitCode;
}

// Exit statuses besides 0 (unique, graded, valid), 1 (not unique, needs guessing, problems
// found) and 2 (a file that cannot be read).
constexpr int EXIT_OUT_OF_BUDGET = 3;
// CountSolutions counts one empty grid for a board without slots, so without a status of its own
// such a level would pass as unique.
constexpr int EXIT_NO_SLOTS = 4;

const char* const NO_SLOTS = "no slots: the level has no run of three or more open cells to fill";

std::string BudgetMessage(int64_t budget, const char* unit, const char* what) {
    return "search budget of " + std::to_string(budget) + " " + unit + " ran out before " + what +
           " (raise it with --budget)";
}

// The exit status follows the first test that applies: file not loaded, no slots, budget spent,
// then the count itself. The order matters because each later step relies on the earlier ones
// having passed.
int RunSolve(const std::string& file, int64_t limit, int64_t budget) {
    const BoardLoad load = LoadBoardFile(file);
    if (!load.board) {
        std::cerr << load.error.Message() << "\n";
        return 2;
    }
    if (BoardSlots(*load.board).empty()) {
        std::cout << NO_SLOTS << "\n";
        return EXIT_NO_SLOTS;
    }
    const SolveResult result = CountSolutions(*load.board, limit, 0, budget);
    // This comes before the count is judged: one grid found when the budget ran out is a lower
    // bound, and would otherwise exit with 0 as if the level were unique. The partial count still
    // goes to standard output, the reason to standard error.
    if (result.outOfBudget) {
        std::cout << "solutions at least " << result.count << "\nsearch nodes " << result.nodes
                  << "\n";
        std::cerr << BudgetMessage(budget, "nodes", "the count was settled") << "\n";
        return EXIT_OUT_OF_BUDGET;
    }
    // With the default limit of 2, a level with nine solutions prints 2 and (limit reached), which
    // reads as two or more.
    std::cout << "solutions " << result.count << (result.count >= limit ? " (limit reached)" : "")
              << "\nsearch nodes " << result.nodes << "\n";
    return result.count == 1 ? 0 : 1;
}

int RunGrade(const std::string& file, int64_t budget) {
    const BoardLoad load = LoadBoardFile(file);
    if (!load.board) {
        std::cerr << load.error.Message() << "\n";
        return 2;
    }
    if (BoardSlots(*load.board).empty()) {
        std::cout << NO_SLOTS << "\n";
        return EXIT_NO_SLOTS;
    }
    const GradeResult grade = GradeBoard(*load.board, STRONGEST_TECHNIQUE, budget);
    // Unlike the count in RunSolve, a half-made grade is not printed: standard output stays empty
    // here.
    if (grade.outOfBudget) {
        std::cerr << BudgetMessage(budget, "looks", "the grade was settled") << "\n";
        return EXIT_OUT_OF_BUDGET;
    }
    std::cout << "techniques";
    for (int32_t t = 1; t < TECHNIQUE_COUNT; ++t) {
        if (grade.uses[t] > 0) {
            std::cout << "  " << TechniqueName(static_cast<Technique>(t)) << " x" << grade.uses[t];
        }
    }
    // DeductionsPerSlot is in hundredths: 250 prints as 2.5 per slot.
    std::cout << "\nhardest " << TechniqueName(grade.hardest) << "\nscore " << grade.score
              << "\ndeductions " << grade.deductions << " over " << grade.slots << " slots ("
              << DeductionsPerSlot(grade) / 100.0 << " per slot)\ngrade " << grade.grade
              << "\nlooks " << grade.looks << "\n";
    if (!grade.solved) {
        std::cout << "needs guessing (" << grade.emptySlots.size() << " slots left empty)\n";
        return 1;
    }
    return 0;
}

int RunGenerate(int32_t pack, std::optional<uint64_t> seed, int32_t count, const std::string& out,
                int32_t threads) {
    // The option sets no range of its own, so this test keeps the index into PackPlans() in
    // bounds.
    if (pack < 0 || pack >= PACK_COUNT) {
        std::cerr << "pack must be 0 to " << PACK_COUNT - 1 << "\n";
        return 2;
    }
    const PackPlan& plan = PackPlans()[pack];
    // A seed given on the command line wins, even 0; without one the plan's own seed is used.
    const uint64_t packSeed = seed.value_or(plan.seed);
    const GeneratedPack generated = GeneratePack(plan, packSeed, count, threads);
    const std::vector<GeneratedLevel>& levels = generated.levels;
    // Checked before anything is created on disk: a short pack writes no folder and no files,
    // rather than part of a pack.
    if (static_cast<int32_t>(levels.size()) < count) {
        std::cerr << "only " << levels.size() << " of " << count
                  << " levels met the plan; widen the pack's plan\n";
        return 1;
    }
    const std::filesystem::path dir = std::filesystem::path(out) / ("Pack" + std::to_string(pack));
    std::error_code error;
    // With the error_code overload a failure comes back in error instead of as an exception, and a
    // folder that already exists is no error.
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::cerr << dir.string() << ": " << error.message() << "\n";
        return 1;
    }
    for (size_t l = 0; l < levels.size(); ++l) {
        const std::filesystem::path path = dir / ("lst_" + std::to_string(l) + ".txt");
        // An empty string from WriteFileText means success. On a failure the files before this one
        // stay on disk, and l equals their number: if lst_3.txt fails, lst_0 to lst_2 are there
        // and the message says 3.
        if (const std::string problem = WriteFileText(path, WriteLevelText(levels[l].board));
            !problem.empty()) {
            std::cerr << path.string() << ": " << problem << "; " << l << " of " << levels.size()
                      << " levels written\n";
            return 1;
        }
    }
    // std::hex stays in force on the stream until changed, so std::dec must come before attempts
    // or that number would print in hexadecimal too.
    std::cout << "wrote " << levels.size() << " levels to " << dir.string() << " (seed 0x"
              << std::hex << packSeed << std::dec << ", " << generated.attempts << " drawn)\n";
    return 0;
}

int RunCheck(const std::string& dir, int64_t budget) {
    const CheckReport report = CheckLevelFolder(dir, budget);
    for (const std::string& problem : report.problems) {
        std::cout << problem << "\n";
    }
    std::cout << report.filesChecked << " files checked, " << report.problems.size()
              << " problems\n";
    // An unsettled level outranks problems: they are still listed above, but the status is 3
    // rather than 1, as the check is incomplete.
    if (report.outOfBudget > 0) {
        std::cerr << report.outOfBudget << (report.outOfBudget == 1 ? " level" : " levels")
                  << " not settled: the search budget of " << budget
                  << " ran out (raise it with --budget)\n";
        return EXIT_OUT_OF_BUDGET;
    }
    return report.problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"slotwise-levels: print, solve, grade, generate and check level files"};
    // Exactly one subcommand must be given, so the variables below can be shared: file by print,
    // solve and grade, budget by solve, grade and check.
    app.require_subcommand(1);
    app.footer(
        "Exit status: 0 unique / graded / valid, 1 not unique / needs guessing / problems found,\n"
        "2 a file that cannot be read, 3 the search budget ran out (--budget), 4 a level with no\n"
        "slots (solve, grade).\n");
    int64_t budget = DEFAULT_SEARCH_BUDGET;
    // The option writes into budget through a reference when the line is parsed, so budget must
    // outlive the parse. The range refuses a budget of 0 or less.
    auto addBudget = [&budget](CLI::App* command, const std::string& unit) {
        command
            ->add_option("--budget", budget,
                         unit + " to spend before giving up (default " +
                             std::to_string(DEFAULT_SEARCH_BUDGET) + ")")
            ->check(CLI::Range(int64_t{1}, INT64_MAX));
    };

    std::string file;
    uint64_t printSeed = 1;
    CLI::App* print = app.add_subcommand("print", "list a level as the game's set-up sees it");
    print->add_option("FILE", file, "level file")->required();
    print->add_option("--seed", printSeed, "seed of the catalogue shuffle");

    // Two is enough to tell a unique level from one that is not, and lets the search stop at the
    // second grid.
    int64_t limit = 2;
    CLI::App* solve = app.add_subcommand("solve", "count the solutions of a level up to a limit");
    solve->add_option("FILE", file, "level file")->required();
    solve->add_option("--limit", limit, "stop counting here")
        ->check(CLI::Range(int64_t{1}, INT64_MAX));
    addBudget(solve, "search nodes");

    CLI::App* grade = app.add_subcommand("grade", "solve a level as a person would and rate it");
    grade->add_option("FILE", file, "level file")->required();
    addBudget(grade, "looks over the board");

    int32_t pack = 0;
    std::optional<uint64_t> seed;
    int32_t count = LEVELS_PER_PACK;
    std::string out;
    // hardware_concurrency may return 0 when the number is not known, so at least one thread is
    // used.
    int32_t threads = static_cast<int32_t>(std::max(1U, std::thread::hardware_concurrency()));
    CLI::App* generate = app.add_subcommand("generate", "make the levels of a pack");
    generate->add_option("--pack", pack, "pack index, 0 to 6")->required();
    generate->add_option("--seed", seed, "seed (default: the pack's recorded seed)");
    generate->add_option("--count", count, "number of levels")->check(CLI::Range(1, 100000));
    generate->add_option("--out", out, "folder that receives Pack<P>/lst_<l>.txt")->required();
    generate->add_option("--threads", threads, "worker threads (the output does not depend on it)")
        ->check(CLI::Range(1, 256));

    std::string dir;
    CLI::App* check = app.add_subcommand("check", "validate a whole level folder");
    check->add_option("DIR", dir, "folder holding Pack0 to Pack6")->required();
    addBudget(check, "search nodes, and looks over the board, per level");

    std::string figuresDir;
    CLI::App* plan = app.add_subcommand(
        "plan", "print the content plan of every pack, and the figures of a level folder's packs");
    plan->add_option("DIR", figuresDir, "folder holding Pack0 to Pack6 (optional)");

    // On a parse error, and for --help, this macro returns from main with the status CLI11 picks,
    // so the code below sees only a complete, checked command line.
    CLI11_PARSE(app, argc, argv);

    if (print->parsed()) {
        return RunPrint(file, printSeed);
    }
    if (solve->parsed()) {
        return RunSolve(file, limit, budget);
    }
    if (grade->parsed()) {
        return RunGrade(file, budget);
    }
    if (generate->parsed()) {
        return RunGenerate(pack, seed, count, out, threads);
    }
    if (check->parsed()) {
        return RunCheck(dir, budget);
    }
    if (plan->parsed()) {
        std::cout << FormatPlanTable();
        if (!figuresDir.empty()) {
            std::cout << "\n" << FormatPackFigures(figuresDir);
        }
        return 0;
    }
    return 2;
}
