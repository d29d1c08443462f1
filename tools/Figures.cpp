#include "tools/Figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>

#include "tools/Grader.h"
#include "tools/Plan.h"

namespace slotwise {

namespace {

// The answers differ in exactly one position.
bool OneDigitApart(const std::string& a, const std::string& b) {
    int32_t differ = 0;
    for (size_t i = 0; i < a.size() && differ < 2; ++i) {
        differ += a[i] != b[i] ? 1 : 0;
    }
    return differ == 1;
}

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
    for (auto& [length, answers] : byLength) {
        figures.largestGroup = std::max(figures.largestGroup, static_cast<int32_t>(answers.size()));
        std::sort(answers.begin(), answers.end());
        answers.erase(std::unique(answers.begin(), answers.end()), answers.end());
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
    figures.crossingPermille = open > 0 ? crossings * 1000 / open : 0;
    figures.openPermille = board.CellCount() > 0 ? open * 1000 / board.CellCount() : 0;
    for (const BoardSlot& slot : slots) {
        const bool crosses = std::any_of(slot.cells.begin(), slot.cells.end(),
                                         [&](int32_t cell) { return through[cell] >= 2; });
        figures.lonelySlots += crosses ? 0 : 1;
    }

    for (int32_t transform = 0; transform < 4 && !figures.symmetric; ++transform) {
        if (transform == 3 && board.rows != board.cols) {
            break;
        }
        figures.symmetric = SameUnder(board, transform);
    }
    return figures;
}

namespace {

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

Tenths TenthMeans(const std::vector<double>& values) {
    const size_t n = values.size();
    const size_t tenth = std::max<size_t>(1, n / 10);
    const size_t middle = n / 2 >= tenth / 2 ? n / 2 - tenth / 2 : 0;
    return {Mean(values, 0, tenth), Mean(values, middle, middle + tenth),
            Mean(values, n >= tenth ? n - tenth : 0, n)};
}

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
    if (sxx == 0.0 || syy == 0.0) {
        return 0.0;
    }
    return sxy / std::sqrt(sxx * syy);
}

namespace {

struct Measured {
    GradeResult grade;
    LevelFigures figures;
    std::string pattern;
};

}  // namespace

std::string FormatPackFigures(const std::string& folder) {
    std::string text;
    char line[512];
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
            levels.push_back(
                {GradeBoard(*load.board), MeasureLevel(*load.board), PatternKey(*load.board)});
        }
        std::vector<double> number;
        std::vector<double> grade;
        std::vector<double> deductions;
        std::vector<double> effort;
        std::vector<double> slots;
        std::array<int32_t, TECHNIQUE_COUNT> hardest{};
        std::array<int64_t, TECHNIQUE_COUNT> uses{};
        std::map<std::string, int32_t> patterns;
        int32_t fewDigits = 0;
        int32_t groupsOver12 = 0;
        int32_t groups20 = 0;
        int32_t largestGroup = 0;
        int32_t longAnswers = 0;
        int32_t longestAnswer = 0;
        int32_t nearPairs = 0;
        int32_t nearPairsMax = 0;
        int32_t split = 0;
        int32_t lonely = 0;
        int32_t asymmetric = 0;
        int64_t crossingPermille = 0;
        int32_t unsolved = 0;
        for (size_t i = 0; i < levels.size(); ++i) {
            const Measured& m = levels[i];
            number.push_back(static_cast<double>(i));
            grade.push_back(m.grade.grade);
            deductions.push_back(DeductionsPerSlot(m.grade) / 100.0);
            effort.push_back(EffortPerSlot(m.grade) / 100.0);
            slots.push_back(m.figures.slots);
            ++hardest[static_cast<int32_t>(m.grade.hardest)];
            for (int32_t t = 0; t < TECHNIQUE_COUNT; ++t) {
                uses[t] += m.grade.uses[t];
            }
            ++patterns[m.pattern];
            fewDigits += m.figures.distinctDigits < 6 ? 1 : 0;
            groupsOver12 += m.figures.largestGroup > 12 ? 1 : 0;
            groups20 += m.figures.largestGroup >= 20 ? 1 : 0;
            largestGroup = std::max(largestGroup, m.figures.largestGroup);
            longAnswers += m.figures.longestAnswer > 9 ? 1 : 0;
            longestAnswer = std::max(longestAnswer, m.figures.longestAnswer);
            nearPairs += m.figures.nearPairs;
            nearPairsMax = std::max(nearPairsMax, m.figures.nearPairs);
            split += m.figures.slotGroups > 1 ? 1 : 0;
            lonely += m.figures.lonelySlots;
            asymmetric += m.figures.symmetric ? 0 : 1;
            crossingPermille += m.figures.crossingPermille;
            unsolved += m.grade.solved ? 0 : 1;
        }
        int32_t repeated = 0;
        int32_t mostUses = 0;
        for (const auto& [key, count] : patterns) {
            repeated += count > 1 ? count : 0;
            mostUses = std::max(mostUses, count);
        }
        const size_t n = levels.size();
        std::snprintf(
            line, sizeof(line), "pack %d: %zu levels%s\n", p, n,
            unreadable > 0 ? (", " + std::to_string(unreadable) + " unreadable").c_str() : "");
        text += line;
        text += "  hardest technique:";
        for (int32_t t = 0; t < TECHNIQUE_COUNT; ++t) {
            if (hardest[t] > 0) {
                text += std::string("  ") + TechniqueName(static_cast<Technique>(t)) + " " +
                        std::to_string(hardest[t]);
            }
        }
        text += unsolved > 0 ? "  needs guessing " + std::to_string(unsolved) : "";
        text += "\n  deductions per level:";
        for (int32_t t = 1; t < TECHNIQUE_COUNT; ++t) {
            std::snprintf(line, sizeof(line), "  %s %.1f", TechniqueName(static_cast<Technique>(t)),
                          n > 0 ? static_cast<double>(uses[t]) / static_cast<double>(n) : 0.0);
            text += line;
        }
        text += "\n";
        const Tenths g = TenthMeans(grade);
        const Tenths d = TenthMeans(deductions);
        const Tenths e = TenthMeans(effort);
        const Tenths z = TenthMeans(slots);
        std::snprintf(line, sizeof(line),
                      "  first/middle/last tenth: grade %.0f/%.0f/%.0f  deductions per slot "
                      "%.2f/%.2f/%.2f  effort per slot %.2f/%.2f/%.2f  slots %.1f/%.1f/%.1f\n",
                      g.first, g.middle, g.last, d.first, d.middle, d.last, e.first, e.middle,
                      e.last, z.first, z.middle, z.last);
        text += line;
        std::snprintf(line, sizeof(line),
                      "  rank correlation with the level number: grade %.2f  deductions per slot "
                      "%.2f  effort per slot %.2f  slots %.2f\n",
                      RankCorrelation(number, grade), RankCorrelation(number, deductions),
                      RankCorrelation(number, effort), RankCorrelation(number, slots));
        text += line;
        std::snprintf(
            line, sizeof(line),
            "  patterns: %zu distinct, %d levels share theirs, most used %d times; "
            "%d not symmetric; %.0f%% of open cells are crossings\n",
            patterns.size(), repeated, mostUses, asymmetric,
            n > 0 ? static_cast<double>(crossingPermille) / 10.0 / static_cast<double>(n) : 0.0);
        text += line;
        std::snprintf(line, sizeof(line),
                      "  reading: %d levels under 6 digits; largest group %d (%d levels over 12, "
                      "%d at 20 or more); longest answer %d (%d levels over 9); one-digit pairs "
                      "%.1f per level, at most %d\n",
                      fewDigits, largestGroup, groupsOver12, groups20, longestAnswer, longAnswers,
                      n > 0 ? static_cast<double>(nearPairs) / static_cast<double>(n) : 0.0,
                      nearPairsMax);
        text += line;
        std::snprintf(line, sizeof(line),
                      "  slots: %d levels in more than one group, %d slots cross nothing\n", split,
                      lonely);
        text += line;
    }
    return text;
}

}  // namespace slotwise
