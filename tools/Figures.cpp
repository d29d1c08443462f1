/*
 * Measures finished levels and turns the numbers into a text report. MeasureLevel takes one board:
 * it groups the answers by length, counts the slots through each cell and tries the symmetries.
 * FormatPackFigures loads, grades and measures a folder pack by pack and collects parallel series
 * with one entry per readable level, which TenthMeans and RankCorrelation reduce to a few numbers.
 * It writes a block of lines per pack and keeps a PackSummary of each for the closing table, which
 * has to wait until all packs are read because a pack's step needs the next pack's grades.
 */
#include "tools/Figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>

#include "tools/Grader.h"
#include "tools/Plan.h"
#include "tools/Solver.h"

namespace slotwise {

namespace {

// The answers differ in exactly one position.
bool OneDigitApart(const std::string& a, const std::string& b) {
    // Walks b by the length of a, so both must be equally long; MeasureLevel compares within one
    // length. The loop ends at the second difference, and equal answers give 0 and so false.
    int32_t differ = 0;
    for (size_t i = 0; i < a.size() && differ < 2; ++i) {
        differ += a[i] != b[i] ? 1 : 0;
    }
    return differ == 1;
}

// Compares open against blocked cells, not digits. 0 is the half turn, 1 swaps left and right, 2
// swaps top and bottom, and the default swaps rows with columns. That last one needs a square
// board: with 5 rows and 7 columns, cell (0, 6) would look up row 6, which does not exist. A
// quarter-turn pattern needs no case of its own, since turning twice is the half turn.
bool SameUnder(const Board& board, int32_t transform) {
    const int32_t R = board.rows - 1;
    const int32_t C = board.cols - 1;
    for (int32_t r = 0; r < board.rows; ++r) {
        for (int32_t c = 0; c < board.cols; ++c) {
            int32_t ir = r;
            int32_t ic = c;
            switch (transform) {
                case 0:
                    ir = R - r;
                    ic = C - c;
                    break;
                case 1:
                    ic = C - c;
                    break;
                case 2:
                    ir = R - r;
                    break;
                default:
                    ir = c;
                    ic = r;
                    break;
            }
            if (board.Open(r, c) != board.Open(ir, ic)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Flood fill over slots, where two slots are neighbours when they share a cell. The index from
// cells to slots is built first so that finding neighbours needs no search; cellCount must be
// above the largest cell index in the slots.
std::vector<int32_t> SlotGroups(const std::vector<BoardSlot>& slots, int32_t cellCount,
                                std::vector<int32_t>& sizes) {
    std::vector<std::vector<int32_t>> slotsOfCell(cellCount);
    for (int32_t s = 0; s < static_cast<int32_t>(slots.size()); ++s) {
        for (int32_t cell : slots[s].cells) {
            slotsOfCell[cell].push_back(s);
        }
    }
    std::vector<int32_t> group(slots.size(), -1);
    sizes.clear();
    for (int32_t start = 0; start < static_cast<int32_t>(slots.size()); ++start) {
        if (group[start] >= 0) {
            continue;
        }
        const int32_t id = static_cast<int32_t>(sizes.size());
        sizes.push_back(0);
        group[start] = id;
        std::vector<int32_t> stack = {start};
        while (!stack.empty()) {
            const int32_t slot = stack.back();
            stack.pop_back();
            ++sizes[id];
            for (int32_t cell : slots[slot].cells) {
                for (int32_t other : slotsOfCell[cell]) {
                    if (group[other] < 0) {
                        // Marked when pushed, not when popped; otherwise a slot reached through
                        // two crossings could sit on the stack twice and be counted twice in
                        // sizes.
                        group[other] = id;
                        stack.push_back(other);
                    }
                }
            }
        }
    }
    return group;
}

LevelFigures MeasureLevel(const Board& board) {
    LevelFigures figures;
    const std::vector<BoardSlot> slots = BoardSlots(board);
    figures.slots = static_cast<int32_t>(slots.size());

    bool seen[10] = {};
    for (int32_t cell = 0; cell < board.CellCount(); ++cell) {
        if (board.Open(cell)) {
            seen[board.digit[cell]] = true;
        }
    }
    figures.distinctDigits =
        static_cast<int32_t>(std::count(std::begin(seen), std::end(seen), true));

    std::map<size_t, std::vector<std::string>> byLength;
    for (const BoardSlot& slot : slots) {
        byLength[slot.answer.size()].push_back(slot.answer);
        figures.longestAnswer =
            std::max(figures.longestAnswer, static_cast<int32_t>(slot.answer.size()));
    }
    // Repeats are counted and then removed before the pairs are compared, so they do not inflate
    // nearPairs: 123, 123, 124 gives one repeat and one near pair, not two. The largest group is
    // taken before the removal and still counts 3.
    for (auto& [length, answers] : byLength) {
        figures.largestGroup = std::max(figures.largestGroup, static_cast<int32_t>(answers.size()));
        std::sort(answers.begin(), answers.end());
        const size_t all = answers.size();
        answers.erase(std::unique(answers.begin(), answers.end()), answers.end());
        figures.repeatedAnswers += static_cast<int32_t>(all - answers.size());
        for (size_t i = 0; i < answers.size(); ++i) {
            for (size_t j = i + 1; j < answers.size(); ++j) {
                figures.nearPairs += OneDigitApart(answers[i], answers[j]) ? 1 : 0;
            }
        }
    }

    std::vector<int32_t> sizes;
    SlotGroups(slots, board.CellCount(), sizes);
    figures.slotGroups = static_cast<int32_t>(sizes.size());
    std::vector<int32_t> through(board.CellCount(), 0);
    for (const BoardSlot& slot : slots) {
        for (int32_t cell : slot.cells) {
            ++through[cell];
        }
    }
    int32_t open = 0;
    int32_t crossings = 0;
    for (int32_t cell = 0; cell < board.CellCount(); ++cell) {
        open += board.Open(cell) ? 1 : 0;
        crossings += through[cell] >= 2 ? 1 : 0;
    }
    // Whole permille, rounded down: 7 crossings among 24 open cells give 7000 / 24 = 291. The test
    // on open keeps a fully blocked board from dividing by zero.
    figures.crossingPermille = open > 0 ? crossings * 1000 / open : 0;
    figures.openPermille = board.CellCount() > 0 ? open * 1000 / board.CellCount() : 0;
    for (const BoardSlot& slot : slots) {
        const bool crosses = std::any_of(slot.cells.begin(), slot.cells.end(),
                                         [&](int32_t cell) { return through[cell] >= 2; });
        figures.lonelySlots += crosses ? 0 : 1;
    }

    // One symmetry is enough, so the loop ends at the first that holds. Transform 3 comes last
    // because it has to be left out when the board is not square.
    for (int32_t transform = 0; transform < 4 && !figures.symmetric; ++transform) {
        if (transform == 3 && board.rows != board.cols) {
            break;
        }
        figures.symmetric = SameUnder(board, transform);
    }
    return figures;
}

namespace {

// The end is cut to the series and an empty range gives 0.0, so callers may pass ranges that reach
// past a short or empty series.
double Mean(const std::vector<double>& values, size_t from, size_t to) {
    to = std::min(to, values.size());
    if (from >= to) {
        return 0.0;
    }
    return std::accumulate(values.begin() + static_cast<std::ptrdiff_t>(from),
                           values.begin() + static_cast<std::ptrdiff_t>(to), 0.0) /
           static_cast<double>(to - from);
}

}  // namespace

// With 25 values a tenth is 2, and the means cover values 0-1, 11-12 and 23-24. Below 20 values a
// tenth is a single value. An empty series gives three zeros.
Tenths TenthMeans(const std::vector<double>& values) {
    const size_t n = values.size();
    const size_t tenth = std::max<size_t>(1, n / 10);
    const size_t middle = n / 2 >= tenth / 2 ? n / 2 - tenth / 2 : 0;
    return {Mean(values, 0, tenth), Mean(values, middle, middle + tenth),
            Mean(values, n >= tenth ? n - tenth : 0, n)};
}

// The cut points n * k / parts share out the remainder, so parts differ by at most one value: 25
// values are cut at 0, 2, 5, 7, 10 and so on.
std::vector<double> TenthMeansAll(const std::vector<double>& values) {
    std::vector<double> means;
    const size_t n = values.size();
    const size_t parts = std::min<size_t>(10, n);
    for (size_t k = 0; k < parts; ++k) {
        means.push_back(Mean(values, n * k / parts, n * (k + 1) / parts));
    }
    return means;
}

// Sorts positions rather than values, so that the ranks can be written back to where each value
// stood. For 5, 3, 5 the sorted positions are 1, 0, 2; the 3 gets rank 0, and the two fives share
// places 1 and 2 and get 1.5 each.
std::vector<double> Ranks(const std::vector<double>& values) {
    std::vector<size_t> order(values.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size(), 0.0);
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) {
            ++j;
        }
        const double mean = (static_cast<double>(i) + static_cast<double>(j)) / 2.0;
        for (size_t k = i; k <= j; ++k) {
            ranks[order[k]] = mean;
        }
        i = j + 1;
    }
    return ranks;
}

// The ordinary correlation taken over ranks, so a steady rise counts in full however uneven its
// steps are. For 1, 2, 3 against 10, 30, 20 the ranks are 0, 1, 2 and 0, 2, 1, which gives 1 /
// sqrt(2 * 2) = 0.5.
double RankCorrelation(const std::vector<double>& xs, const std::vector<double>& ys) {
    if (xs.size() != ys.size() || xs.size() < 2) {
        return 0.0;
    }
    const std::vector<double> rx = Ranks(xs);
    const std::vector<double> ry = Ranks(ys);
    const double n = static_cast<double>(xs.size());
    const double mx = std::accumulate(rx.begin(), rx.end(), 0.0) / n;
    const double my = std::accumulate(ry.begin(), ry.end(), 0.0) / n;
    double sxy = 0.0;
    double sxx = 0.0;
    double syy = 0.0;
    for (size_t i = 0; i < rx.size(); ++i) {
        sxy += (rx[i] - mx) * (ry[i] - my);
        sxx += (rx[i] - mx) * (rx[i] - mx);
        syy += (ry[i] - my) * (ry[i] - my);
    }
    // A constant series has equal ranks and no spread, which would make the division 0 / 0.
    if (sxx == 0.0 || syy == 0.0) {
        return 0.0;
    }
    return sxy / std::sqrt(sxx * syy);
}

namespace {

// One readable level's results, kept so that the file is loaded, graded and measured once and
// summed up in a second loop. FormatPackFigures fills it by position, so the order of the fields
// must match that list.
struct Measured {
    GradeResult grade;
    LevelFigures figures;
    std::string pattern;
    int32_t count = 0;  // the independent count of deductions
    int32_t rows = 0;
    int32_t cols = 0;
};

// One pack's figures as the summary table shows them.
struct PackSummary {
    size_t levels = 0;
    int32_t sideMin = 0, sideMax = 0, answersMin = 0, answersMax = 0;
    double riseGrade = 0.0, riseCount = 0.0;
    std::array<int32_t, TECHNIQUE_COUNT> hardest{};
    int32_t digitsMin = 0, digitsMax = 0;
    int32_t nearPairs = 0, nearPairsMax = 0;
    Tenths grade;
};

// Lists the techniques in enum order and leaves out those with a count of 0. The "-" keeps the
// table column filled when nothing was counted.
std::string TechniqueCounts(const std::array<int32_t, TECHNIQUE_COUNT>& counts) {
    std::string text;
    for (int32_t t = 0; t < TECHNIQUE_COUNT; ++t) {
        if (counts[t] > 0) {
            text += (text.empty() ? "" : ", ") + std::to_string(counts[t]) + " " +
                    TechniqueName(static_cast<Technique>(t));
        }
    }
    return text.empty() ? "-" : text;
}

}  // namespace

std::string FormatPackFigures(const std::string& folder) {
    std::string text;
    char line[512];
    // Gets an entry for each pack, also for one without a readable file, because the table below
    // looks packs up by index.
    std::vector<PackSummary> summaries;
    for (int32_t p = 0; p < PACK_COUNT; ++p) {
        std::vector<Measured> levels;
        int32_t unreadable = 0;
        for (int32_t l = 0; l < LEVELS_PER_PACK; ++l) {
            const BoardLoad load = LoadBoardFile(folder + "/Pack" + std::to_string(p) + "/lst_" +
                                                 std::to_string(l) + ".txt");
            if (!load.board) {
                ++unreadable;
                continue;
            }
            levels.push_back({GradeBoard(*load.board), MeasureLevel(*load.board),
                              PatternKey(*load.board), CountDeductions(*load.board).deductions,
                              load.board->rows, load.board->cols});
        }
        std::vector<double> number;
        std::vector<double> grade;
        std::vector<double> count;
        std::vector<double> effort;
        std::vector<double> slots;
        std::array<int64_t, TECHNIQUE_COUNT> uses{};
        std::map<std::string, int32_t> patterns;
        PackSummary sum;
        sum.levels = levels.size();
        int32_t repeats = 0;
        int32_t largestGroup = 0;
        int32_t longestAnswer = 0;
        int32_t split = 0;
        int32_t lonely = 0;
        int32_t asymmetric = 0;
        int64_t crossingPermille = 0;
        int32_t unsolved = 0;
        for (size_t i = 0; i < levels.size(); ++i) {
            const Measured& m = levels[i];
            // The position among the readable levels, not the number in the file name: with
            // lst_2.txt unreadable, level 3 gets 2. The order stays the same, and the rank
            // correlation depends on nothing else.
            number.push_back(static_cast<double>(i));
            grade.push_back(m.grade.grade);
            count.push_back(m.count);
            effort.push_back(EffortPerSlot(m.grade) / 100.0);
            slots.push_back(m.figures.slots);
            const bool first = i == 0;
            const int32_t sideLow = std::min(m.rows, m.cols);
            const int32_t sideHigh = std::max(m.rows, m.cols);
            // The first level sets both ends, since a starting 0 would stay the minimum for good.
            // The low end comes from the shorter sides and the high end from the longer ones, so
            // boards of 5 by 7 and 6 by 6 show as 5-7.
            sum.sideMin = first ? sideLow : std::min(sum.sideMin, sideLow);
            sum.sideMax = first ? sideHigh : std::max(sum.sideMax, sideHigh);
            sum.answersMin = first ? m.figures.slots : std::min(sum.answersMin, m.figures.slots);
            sum.answersMax = first ? m.figures.slots : std::max(sum.answersMax, m.figures.slots);
            sum.digitsMin = first ? m.figures.distinctDigits
                                  : std::min(sum.digitsMin, m.figures.distinctDigits);
            sum.digitsMax = first ? m.figures.distinctDigits
                                  : std::max(sum.digitsMax, m.figures.distinctDigits);
            ++sum.hardest[static_cast<int32_t>(m.grade.hardest)];
            for (int32_t t = 0; t < TECHNIQUE_COUNT; ++t) {
                uses[t] += m.grade.uses[t];
            }
            ++patterns[m.pattern];
            repeats += m.figures.repeatedAnswers;
            largestGroup = std::max(largestGroup, m.figures.largestGroup);
            longestAnswer = std::max(longestAnswer, m.figures.longestAnswer);
            sum.nearPairs += m.figures.nearPairs;
            sum.nearPairsMax = std::max(sum.nearPairsMax, m.figures.nearPairs);
            split += m.figures.slotGroups > 1 ? 1 : 0;
            lonely += m.figures.lonelySlots;
            asymmetric += m.figures.symmetric ? 0 : 1;
            crossingPermille += m.figures.crossingPermille;
            unsolved += m.grade.solved ? 0 : 1;
        }
        sum.riseGrade = RankCorrelation(number, grade);
        sum.riseCount = RankCorrelation(number, count);
        sum.grade = TenthMeans(grade);
        int32_t mostUses = 0;
        for (const auto& [key, uses] : patterns) {
            mostUses = std::max(mostUses, uses);
        }
        const size_t n = levels.size();
        // Multiplying by this instead of dividing by n makes the averages of an empty pack 0.
        const double perLevel = n > 0 ? 1.0 / static_cast<double>(n) : 0.0;
        // The temporary string behind c_str() lives until the whole statement ends, so the pointer
        // holds for as long as snprintf reads it.
        std::snprintf(
            line, sizeof(line), "pack %d: %zu levels%s\n", p, n,
            unreadable > 0 ? (", " + std::to_string(unreadable) + " unreadable").c_str() : "");
        text += line;
        text += "  techniques needed (hardest): " + TechniqueCounts(sum.hardest);
        text += unsolved > 0 ? ", needs guessing " + std::to_string(unsolved) : "";
        text += "\n  deductions per level:";
        for (int32_t t = 1; t < TECHNIQUE_COUNT; ++t) {
            std::snprintf(line, sizeof(line), "  %s %.1f", TechniqueName(static_cast<Technique>(t)),
                          static_cast<double>(uses[t]) * perLevel);
            text += line;
        }
        text += "\n";
        const Tenths c = TenthMeans(count);
        const Tenths e = TenthMeans(effort);
        const Tenths z = TenthMeans(slots);
        std::snprintf(line, sizeof(line),
                      "  first/middle/last tenth: grade %.0f/%.0f/%.0f  count of deductions "
                      "%.0f/%.0f/%.0f  effort per slot %.2f/%.2f/%.2f  slots %.1f/%.1f/%.1f\n",
                      sum.grade.first, sum.grade.middle, sum.grade.last, c.first, c.middle, c.last,
                      e.first, e.middle, e.last, z.first, z.middle, z.last);
        text += line;
        std::snprintf(line, sizeof(line),
                      "  rise with the level number (rank correlation): grade %.2f  count of "
                      "deductions %.2f  effort per slot %.2f  slots %.2f\n",
                      sum.riseGrade, sum.riseCount, RankCorrelation(number, effort),
                      RankCorrelation(number, slots));
        text += line;
        // The permille sum / 10 gives percent, and perLevel makes it a mean of the levels' shares,
        // in which small and large boards weigh the same: 400 and 500 permille print as 45%.
        std::snprintf(line, sizeof(line),
                      "  patterns: %zu distinct, most used %d times; %d not symmetric; %.0f%% of "
                      "open cells are crossings\n",
                      patterns.size(), mostUses, asymmetric,
                      static_cast<double>(crossingPermille) / 10.0 * perLevel);
        text += line;
        std::snprintf(line, sizeof(line),
                      "  reading: digits %d-%d; repeated answers %d; largest group %d; longest "
                      "answer %d; near-twin pairs %.2f per level, at most %d\n",
                      sum.digitsMin, sum.digitsMax, repeats, largestGroup, longestAnswer,
                      static_cast<double>(sum.nearPairs) * perLevel, sum.nearPairsMax);
        text += line;
        std::snprintf(line, sizeof(line),
                      "  slots: %d levels in more than one group, %d slots cross nothing\n", split,
                      lonely);
        text += line;
        summaries.push_back(sum);
    }

    text +=
        "\npack  sizes    answers  rise: grade  count  digits  near-twin pairs  step to next "
        "(its first tenth / this middle)  techniques needed\n";
    for (int32_t p = 0; p < PACK_COUNT; ++p) {
        const PackSummary& sum = summaries[p];
        std::string step = "-";
        // The last pack has no next one, a middle grade of 0 cannot be divided by, and an empty
        // next pack has no grades; these show "-". A middle of 300 and a next first tenth of 330
        // print as "330 / 300 = 1.10".
        if (p + 1 < PACK_COUNT && sum.grade.middle > 0.0 && summaries[p + 1].levels > 0) {
            char ratio[64];
            std::snprintf(ratio, sizeof(ratio), "%.0f / %.0f = %.2f", summaries[p + 1].grade.first,
                          sum.grade.middle, summaries[p + 1].grade.first / sum.grade.middle);
            step = ratio;
        }
        std::snprintf(
            line, sizeof(line),
            "%-5d %2d-%-2d    %2d-%-2d    %5.2f       %5.2f  %d-%-4d  "
            "%-15s  %-45s  %s\n",
            p, sum.sideMin, sum.sideMax, sum.answersMin, sum.answersMax, sum.riseGrade,
            sum.riseCount, sum.digitsMin, sum.digitsMax,
            (std::to_string(sum.nearPairs) + " (max " + std::to_string(sum.nearPairsMax) + ")")
                .c_str(),
            step.c_str(), TechniqueCounts(sum.hardest).c_str());
        text += line;
    }
    return text;
}

}  // namespace slotwise
