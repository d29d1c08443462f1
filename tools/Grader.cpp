#include "tools/Grader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "tools/Model.h"

namespace slotwise {

const char* TechniqueName(Technique technique) {
    switch (technique) {
        case Technique::None:
            return "none";
        case Technique::SingleSlot:
            return "single slot";
        case Technique::SingleAnswer:
            return "single answer";
        case Technique::CrossingCheck:
            return "crossing check";
        case Technique::Lookahead:
            return "lookahead";
    }
    return "unknown";
}

namespace {

// A crossing check is tried only on slots with this many fitting answers or fewer.
constexpr int32_t CROSSING_CHECK_CHOICES = 2;

// Effort of one deduction, in tenths. Spotting the one slot an answer fits grows with the empty
// slots of its length a person compares it with; spotting the one answer a slot takes grows with
// the answers of its length still in the panel.
constexpr double EFFORT_PER_DOUBLING = 10.0;
constexpr int32_t EFFORT_SINGLE_ANSWER = 20;
constexpr int32_t EFFORT_CROSSING_CHECK = 80;
constexpr int32_t EFFORT_LOOKAHEAD = 160;
constexpr int32_t EFFORT_LOOKAHEAD_STEP = 40;

int32_t CompareEffort(int32_t choices) {
    return static_cast<int32_t>(
        std::lround(EFFORT_PER_DOUBLING * std::log2(1.0 + std::max(choices, 1))));
}

struct State {
    std::vector<int8_t> cells;
    std::vector<int32_t> assigned;
    std::vector<int32_t> remaining;
    std::vector<uint64_t> avail;
    std::vector<uint64_t> struck;  // per slot: answers ruled out there
    int32_t filled = 0;
};

// What one look over the board finds.
struct Scan {
    bool contradiction = false;
    int32_t spelledSlot = -1;  // an empty slot whose cells all show digits
    int32_t spelledWord = -1;
    int32_t singleSlotGroup = -1;  // an answer with exactly as many fitting slots as copies left
    int32_t singleSlotWord = -1;
    int32_t singleAnswerSlot = -1;  // a slot with one candidate
    int32_t singleAnswerWord = -1;
    std::vector<uint64_t> cand;
    std::vector<int32_t> candCount;
};

class HumanSolver {
  public:
    explicit HumanSolver(const Board& board) : model_(BuildModel(board)) {}

    State Start() const {
        State state;
        state.cells = model_.shown;
        state.assigned.assign(model_.slots.size(), -1);
        state.remaining.assign(model_.wordTotal, 0);
        state.avail.assign(model_.groupMaskTotal, 0);
        state.struck.assign(model_.slotMaskTotal, 0);
        for (size_t g = 0; g < model_.groups.size(); ++g) {
            const WordGroup& group = model_.groups[g];
            for (size_t w = 0; w < group.words.size(); ++w) {
                state.remaining[model_.groupOffset[g] + w] = group.copies[w];
                MaskSet(&state.avail[model_.groupMaskOffset[g]], static_cast<int32_t>(w));
            }
        }
        return state;
    }

    int32_t SlotCount() const { return static_cast<int32_t>(model_.slots.size()); }

    Scan Look(const State& state) const {
        ++looks_;
        Scan scan;
        scan.cand.assign(model_.slotMaskTotal, 0);
        scan.candCount.assign(model_.slots.size(), 0);
        for (int32_t s = 0; s < SlotCount(); ++s) {
            if (state.assigned[s] >= 0) {
                continue;
            }
            const int32_t g = model_.slotGroup[s];
            uint64_t* out = &scan.cand[model_.slotMaskOffset[s]];
            SlotCandidates(model_, s, state.cells.data(), &state.avail[model_.groupMaskOffset[g]],
                           out);
            const uint64_t* struck = &state.struck[model_.slotMaskOffset[s]];
            for (int32_t k = 0; k < model_.groups[g].maskWords; ++k) {
                out[k] &= ~struck[k];
            }
            const int32_t count = MaskCount(out, model_.groups[g].maskWords);
            scan.candCount[s] = count;
            if (count == 0) {
                scan.contradiction = true;
                return scan;
            }
            if (count == 1) {
                int32_t word = -1;
                ForEachBit(out, model_.groups[g].maskWords, [&](int32_t w) { word = w; });
                const bool spelled =
                    std::all_of(model_.slots[s].cells.begin(), model_.slots[s].cells.end(),
                                [&](int32_t cell) { return state.cells[cell] >= 0; });
                if (spelled && scan.spelledSlot < 0) {
                    scan.spelledSlot = s;
                    scan.spelledWord = word;
                } else if (scan.singleAnswerSlot < 0) {
                    scan.singleAnswerSlot = s;
                    scan.singleAnswerWord = word;
                }
            }
        }
        for (size_t g = 0; g < model_.groups.size(); ++g) {
            const WordGroup& group = model_.groups[g];
            for (size_t w = 0; w < group.words.size(); ++w) {
                const int32_t left = state.remaining[model_.groupOffset[g] + w];
                if (left == 0) {
                    continue;
                }
                int32_t fits = 0;
                for (int32_t s : group.slots) {
                    if (state.assigned[s] < 0 &&
                        MaskHas(&scan.cand[model_.slotMaskOffset[s]], static_cast<int32_t>(w))) {
                        ++fits;
                    }
                }
                if (fits < left) {
                    scan.contradiction = true;
                    return scan;
                }
                if (fits == left && scan.singleSlotGroup < 0) {
                    scan.singleSlotGroup = static_cast<int32_t>(g);
                    scan.singleSlotWord = static_cast<int32_t>(w);
                }
            }
        }
        return scan;
    }

    void Place(State& state, int32_t slot, int32_t word) const {
        const int32_t g = model_.slotGroup[slot];
        const std::string& text = model_.groups[g].words[word];
        const std::vector<int32_t>& cells = model_.slots[slot].cells;
        for (size_t pos = 0; pos < cells.size(); ++pos) {
            state.cells[cells[pos]] = static_cast<int8_t>(text[pos] - '0');
        }
        int32_t& left = state.remaining[model_.groupOffset[g] + word];
        if (--left == 0) {
            MaskClear(&state.avail[model_.groupMaskOffset[g]], word);
        }
        state.assigned[slot] = word;
        ++state.filled;
    }

    // Places every copy of the answer into its fitting slots.
    void PlaceEverywhere(State& state, const Scan& scan) const {
        const int32_t g = scan.singleSlotGroup;
        const int32_t w = scan.singleSlotWord;
        for (int32_t s : model_.groups[g].slots) {
            if (state.assigned[s] < 0 && MaskHas(&scan.cand[model_.slotMaskOffset[s]], w)) {
                Place(state, s, w);
            }
        }
    }

    // Takes the easiest forced step: a spelled slot, a single slot, then (when allowed) a single
    // answer. Returns the technique used, or None when no forced step exists.
    Technique ForcedStep(State& state, const Scan& scan, Technique strongest) const {
        if (scan.spelledSlot >= 0) {
            Place(state, scan.spelledSlot, scan.spelledWord);
            return Technique::None;
        }
        if (strongest >= Technique::SingleSlot && scan.singleSlotGroup >= 0) {
            PlaceEverywhere(state, scan);
            return Technique::SingleSlot;
        }
        if (strongest >= Technique::SingleAnswer && scan.singleAnswerSlot >= 0) {
            Place(state, scan.singleAnswerSlot, scan.singleAnswerWord);
            return Technique::SingleAnswer;
        }
        return Technique::None;
    }

    static bool HasForcedStep(const Scan& scan, Technique strongest) {
        return scan.spelledSlot >= 0 ||
               (strongest >= Technique::SingleSlot && scan.singleSlotGroup >= 0) ||
               (strongest >= Technique::SingleAnswer && scan.singleAnswerSlot >= 0);
    }

    // Forced placements after a trial until a contradiction shows: the number of placements it
    // took, or -1 when none shows within `budget`.
    int32_t StepsToContradiction(State state, int32_t budget) const {
        int32_t steps = 0;
        while (true) {
            const Scan scan = Look(state);
            if (scan.contradiction) {
                return steps;
            }
            if (state.filled == SlotCount() || steps >= budget ||
                !HasForcedStep(scan, Technique::SingleAnswer)) {
                return -1;
            }
            if (ForcedStep(state, scan, Technique::SingleAnswer) != Technique::None) {
                ++steps;
            }
        }
    }

    // The trial placements a person would consider, most constrained slots first.
    std::vector<std::pair<int32_t, int32_t>> Trials(const State& state, const Scan& scan) const {
        std::vector<int32_t> order;
        for (int32_t s = 0; s < SlotCount(); ++s) {
            if (state.assigned[s] < 0) {
                order.push_back(s);
            }
        }
        std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
            return scan.candCount[a] < scan.candCount[b];
        });
        std::vector<std::pair<int32_t, int32_t>> trials;
        for (int32_t s : order) {
            const int32_t g = model_.slotGroup[s];
            ForEachBit(&scan.cand[model_.slotMaskOffset[s]], model_.groups[g].maskWords,
                       [&](int32_t w) { trials.emplace_back(s, w); });
        }
        return trials;
    }

    // True when a slot crossing `slot` (just filled) has no fitting answer left.
    bool CrossingSlotEmptied(const State& state, int32_t slot) const {
        std::vector<uint64_t> mask;
        for (int32_t cell : model_.slots[slot].cells) {
            for (int32_t other : model_.cellSlots[cell]) {
                if (other < 0 || other == slot || state.assigned[other] >= 0) {
                    continue;
                }
                const int32_t g = model_.slotGroup[other];
                const int32_t words = model_.groups[g].maskWords;
                mask.assign(words, 0);
                SlotCandidates(model_, other, state.cells.data(),
                               &state.avail[model_.groupMaskOffset[g]], mask.data());
                const uint64_t* struck = &state.struck[model_.slotMaskOffset[other]];
                int32_t count = 0;
                for (int32_t k = 0; k < words; ++k) {
                    count += std::popcount(mask[k] & ~struck[k]);
                }
                if (count == 0) {
                    return true;
                }
            }
        }
        return false;
    }

    // The empty slots of a group, and the answers of the group still to place.
    int32_t OpenSlots(const State& state, int32_t group) const {
        int32_t open = 0;
        for (int32_t s : model_.groups[group].slots) {
            open += state.assigned[s] < 0 ? 1 : 0;
        }
        return open;
    }
    int32_t WordsLeft(const State& state, int32_t group) const {
        return MaskCount(&state.avail[model_.groupMaskOffset[group]],
                         model_.groups[group].maskWords);
    }

    void Strike(State& state, int32_t slot, int32_t word) const {
        MaskSet(&state.struck[model_.slotMaskOffset[slot]], word);
    }

    const Model& model() const { return model_; }

    int64_t Looks() const { return looks_; }

  private:
    Model model_;
    mutable int64_t looks_ = 0;
};

}  // namespace

GradeResult GradeBoard(const Board& board, Technique strongest, int64_t budget) {
    const HumanSolver solver(board);
    State state = solver.Start();
    GradeResult result;
    result.slots = solver.SlotCount();
    auto use = [&](Technique technique, int32_t score) {
        ++result.uses[static_cast<int32_t>(technique)];
        ++result.deductions;
        result.score += score;
        result.hardest = std::max(result.hardest, technique);
    };

    while (true) {
        if (solver.Looks() >= budget) {
            result.outOfBudget = true;
            break;
        }
        const Scan scan = solver.Look(state);
        if (scan.contradiction) {
            break;
        }
        if (state.filled == solver.SlotCount()) {
            result.solved = true;
            break;
        }
        const int32_t slotChoices =
            scan.singleSlotGroup >= 0 ? solver.OpenSlots(state, scan.singleSlotGroup) : 0;
        const int32_t answerChoices =
            scan.singleAnswerSlot >= 0
                ? solver.WordsLeft(state, solver.model().slotGroup[scan.singleAnswerSlot])
                : 0;
        const Technique forced = solver.ForcedStep(state, scan, strongest);
        if (forced == Technique::SingleSlot) {
            use(forced, CompareEffort(slotChoices));
            continue;
        }
        if (forced == Technique::SingleAnswer) {
            use(forced, EFFORT_SINGLE_ANSWER + CompareEffort(answerChoices));
            continue;
        }
        if (HumanSolver::HasForcedStep(scan, strongest)) {
            continue;  // a spelled slot: the board already shows it
        }
        if (strongest < Technique::CrossingCheck) {
            break;
        }
        const std::vector<std::pair<int32_t, int32_t>> trials = solver.Trials(state, scan);
        bool struck = false;
        for (const auto& [slot, word] : trials) {
            if (scan.candCount[slot] > CROSSING_CHECK_CHOICES) {
                break;  // trials come most constrained first
            }
            State trial = state;
            solver.Place(trial, slot, word);
            if (solver.CrossingSlotEmptied(trial, slot)) {
                solver.Strike(state, slot, word);
                use(Technique::CrossingCheck, EFFORT_CROSSING_CHECK);
                struck = true;
                break;
            }
        }
        if (struck) {
            continue;
        }
        if (strongest < Technique::Lookahead) {
            break;
        }
        int32_t bestSteps = LOOKAHEAD_PLACEMENTS + 1;
        std::pair<int32_t, int32_t> best{-1, -1};
        for (const auto& [slot, word] : trials) {
            if (solver.Looks() >= budget) {
                break;
            }
            State trial = state;
            solver.Place(trial, slot, word);
            const int32_t steps = solver.StepsToContradiction(trial, bestSteps - 1);
            if (steps >= 0 && steps < bestSteps) {
                bestSteps = steps;
                best = {slot, word};
                if (steps <= 1) {
                    break;
                }
            }
        }
        if (best.first < 0) {
            result.outOfBudget = solver.Looks() >= budget;
            break;
        }
        solver.Strike(state, best.first, best.second);
        use(Technique::Lookahead, EFFORT_LOOKAHEAD + EFFORT_LOOKAHEAD_STEP * bestSteps);
    }

    result.grade = result.slots > 0
                       ? static_cast<int32_t>(std::lround(
                             result.score * 10.0 / std::sqrt(static_cast<double>(result.slots))))
                       : 0;
    result.looks = solver.Looks();
    result.cells = state.cells;
    for (int32_t s = 0; s < solver.SlotCount(); ++s) {
        if (state.assigned[s] < 0) {
            result.emptySlots.push_back(s);
        }
    }
    return result;
}

int32_t DeductionsPerSlot(const GradeResult& grade) {
    return grade.slots > 0 ? grade.deductions * 100 / grade.slots : 0;
}

int32_t EffortPerSlot(const GradeResult& grade) {
    return grade.slots > 0 ? grade.score * 10 / grade.slots : 0;
}

}  // namespace slotwise
