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
        case Technique::SingleAnswer:
            return "single answer";
        case Technique::SingleSlot:
            return "single slot";
        case Technique::CrossingCheck:
            return "crossing check";
        case Technique::CrossingGroup:
            return "crossing group";
        case Technique::ShortTrial:
            return "short trial";
        case Technique::DeepChain:
            return "deep chain";
    }
    return "unknown";
}

namespace {

// Effort of one deduction, in tenths: a base for its technique, and the comparisons a person
// makes to find it. Spotting the one answer a slot takes grows with the answers of its length
// still in the panel; spotting the one slot an answer fits grows with the empty slots of its
// length; a crossing check with the answers tried in the slot times the slots crossing it; a
// crossing group with the answers its crossing slots are left; a trial with the answers tried in
// the slot and with every placement it follows.
constexpr double EFFORT_PER_DOUBLING = 10.0;
constexpr int32_t EFFORT_SINGLE_ANSWER = 10;
constexpr int32_t EFFORT_SINGLE_SLOT = 20;
constexpr int32_t EFFORT_CROSSING_CHECK = 60;
constexpr int32_t EFFORT_CROSSING_GROUP = 130;
constexpr int32_t EFFORT_SHORT_TRIAL = 220;
constexpr int32_t EFFORT_DEEP_CHAIN = 380;
constexpr int32_t EFFORT_TRIAL_STEP = 40;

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

// What one look over the board finds: every empty slot's fitting answers, and whether some slot
// has none or some answer too few slots left.
struct Scan {
    bool contradiction = false;
    std::vector<uint64_t> cand;
    std::vector<int32_t> candCount;
};

// One deduction: place `word` in `slot` (singles) or strike it there (checks and trials).
struct Step {
    Technique technique = Technique::None;
    int32_t cost = 0;
    int32_t slot = -1;
    int32_t word = -1;
    int32_t group = -1;  // a single slot: the answer's group (every fitting slot takes a copy)
    bool found() const { return slot >= 0 || group >= 0; }
};

class HumanSolver {
  public:
    explicit HumanSolver(const Board& board, int64_t budget)
        : model_(BuildModel(board)), budget_(budget) {
        crossings_.resize(model_.slots.size());
        for (int32_t s = 0; s < SlotCount(); ++s) {
            for (int32_t cell : model_.slots[s].cells) {
                for (int32_t other : model_.cellSlots[cell]) {
                    if (other >= 0 && other != s) {
                        crossings_[s].push_back(other);
                    }
                }
            }
        }
    }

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
    bool OutOfBudget() const { return looks_ >= budget_; }
    int64_t Looks() const { return looks_; }

    Scan Look(const State& state) const {
        ++looks_;
        Scan scan;
        scan.cand.assign(model_.slotMaskTotal, 0);
        scan.candCount.assign(model_.slots.size(), 0);
        for (int32_t s = 0; s < SlotCount(); ++s) {
            if (state.assigned[s] < 0) {
                scan.candCount[s] = Candidates(state, s, &scan.cand[model_.slotMaskOffset[s]]);
                if (scan.candCount[s] == 0) {
                    scan.contradiction = true;
                    return scan;
                }
            }
        }
        for (size_t g = 0; g < model_.groups.size(); ++g) {
            for (size_t w = 0; w < model_.groups[g].words.size(); ++w) {
                const int32_t left = state.remaining[model_.groupOffset[g] + w];
                if (left > 0 &&
                    Fits(state, scan, static_cast<int32_t>(g), static_cast<int32_t>(w)) < left) {
                    scan.contradiction = true;
                    return scan;
                }
            }
        }
        return scan;
    }

    // A slot whose cells all show digits: reading it is no deduction.
    int32_t SpelledSlot(const State& state, const Scan& scan) const {
        for (int32_t s = 0; s < SlotCount(); ++s) {
            if (state.assigned[s] < 0 && scan.candCount[s] == 1 &&
                std::all_of(model_.slots[s].cells.begin(), model_.slots[s].cells.end(),
                            [&](int32_t cell) { return state.cells[cell] >= 0; })) {
                return s;
            }
        }
        return -1;
    }

    void PlaceSpelled(State& state, const Scan& scan, int32_t s) const {
        Place(state, s, FirstBit(scan, s));
    }

    // The cheapest single of the simplest kind allowed: a slot that takes one answer, else an
    // answer that fits one slot.
    Step FindSingle(const State& state, const Scan& scan, Technique strongest) const {
        Step best;
        if (strongest < Technique::SingleAnswer) {
            return best;
        }
        for (int32_t s = 0; s < SlotCount(); ++s) {
            if (state.assigned[s] >= 0 || scan.candCount[s] != 1) {
                continue;
            }
            const int32_t g = model_.slotGroup[s];
            const int32_t cost = EFFORT_SINGLE_ANSWER + CompareEffort(WordsLeft(state, g));
            if (!best.found() || cost < best.cost) {
                best = {Technique::SingleAnswer, cost, s, FirstBit(scan, s), -1};
            }
        }
        if (best.found() || strongest < Technique::SingleSlot) {
            return best;
        }
        for (size_t g = 0; g < model_.groups.size(); ++g) {
            const int32_t cost =
                EFFORT_SINGLE_SLOT + CompareEffort(OpenSlots(state, static_cast<int32_t>(g)));
            if (best.found() && cost >= best.cost) {
                continue;
            }
            for (size_t w = 0; w < model_.groups[g].words.size(); ++w) {
                const int32_t left = state.remaining[model_.groupOffset[g] + w];
                if (left > 0 &&
                    Fits(state, scan, static_cast<int32_t>(g), static_cast<int32_t>(w)) == left) {
                    best = {Technique::SingleSlot, cost, -1, static_cast<int32_t>(w),
                            static_cast<int32_t>(g)};
                    break;
                }
            }
        }
        return best;
    }

    void Apply(State& state, const Scan& scan, const Step& step) const {
        if (step.technique == Technique::SingleSlot) {
            for (int32_t s : model_.groups[step.group].slots) {
                if (state.assigned[s] < 0 &&
                    MaskHas(&scan.cand[model_.slotMaskOffset[s]], step.word)) {
                    Place(state, s, step.word);
                }
            }
        } else if (step.technique <= Technique::SingleAnswer) {
            Place(state, step.slot, step.word);
        } else {
            MaskSet(&state.struck[model_.slotMaskOffset[step.slot]], step.word);
        }
    }

    // The cheapest crossing check: answers are tried in the slots where the fewest comparisons
    // find them.
    Step FindCrossingCheck(const State& state, const Scan& scan) const {
        std::vector<std::pair<int32_t, int32_t>> order;
        for (int32_t s = 0; s < SlotCount(); ++s) {
            if (state.assigned[s] < 0) {
                order.emplace_back(EFFORT_CROSSING_CHECK +
                                       CompareEffort(scan.candCount[s] * OpenCrossings(state, s)),
                                   s);
            }
        }
        std::stable_sort(order.begin(), order.end());
        for (const auto& [cost, s] : order) {
            int32_t found = -1;
            ForEachWord(scan, s, [&](int32_t w) {
                if (found < 0) {
                    State trial = state;
                    Place(trial, s, w);
                    if (CrossingSlotEmptied(trial, s, -1)) {
                        found = w;
                    }
                }
            });
            if (found >= 0) {
                return {Technique::CrossingCheck, cost, s, found, -1};
            }
        }
        return {};
    }

    // The cheapest crossing group: placed there, an answer leaves the slots crossing it needing
    // more copies than are left, or one of them a single answer that empties one of its own
    // crossings.
    Step FindCrossingGroup(const State& state, const Scan& scan) const {
        Step best;
        for (int32_t s = 0; s < SlotCount(); ++s) {
            if (state.assigned[s] >= 0) {
                continue;
            }
            ForEachWord(scan, s, [&](int32_t w) {
                State trial = state;
                Place(trial, s, w);
                int32_t compared = 0;
                if (CrossingsClash(trial, s, compared)) {
                    const int32_t cost = EFFORT_CROSSING_GROUP + CompareEffort(compared);
                    if (!best.found() || cost < best.cost) {
                        best = {Technique::CrossingGroup, cost, s, w, -1};
                    }
                }
            });
        }
        return best;
    }

    // The cheapest trial: a placement followed by forced steps (singles; in a deep chain also
    // crossing checks) until a contradiction shows. A deep chain takes the first slot, fewest
    // answers first, where one shows.
    Step FindTrial(const State& state, const Scan& scan, bool deep) const {
        const int32_t limit = deep ? DEEP_CHAIN_PLACEMENTS : SHORT_TRIAL_PLACEMENTS;
        std::vector<std::pair<int32_t, int32_t>> order;
        for (int32_t s = 0; s < SlotCount(); ++s) {
            if (state.assigned[s] < 0) {
                order.emplace_back(scan.candCount[s], s);
            }
        }
        std::stable_sort(order.begin(), order.end());
        Step best;
        for (const auto& [count, s] : order) {
            if (deep && best.found()) {
                break;
            }
            ForEachWord(scan, s, [&](int32_t w) {
                if (OutOfBudget()) {
                    return;
                }
                State trial = state;
                Place(trial, s, w);
                const int32_t steps = StepsToContradiction(trial, limit, deep);
                if (steps < 0) {
                    return;
                }
                const int32_t cost = (deep ? EFFORT_DEEP_CHAIN : EFFORT_SHORT_TRIAL) +
                                     EFFORT_TRIAL_STEP * steps + CompareEffort(count);
                if (!best.found() || cost < best.cost) {
                    best = {deep ? Technique::DeepChain : Technique::ShortTrial, cost, s, w, -1};
                }
            });
        }
        return best;
    }

  private:
    int32_t Candidates(const State& state, int32_t s, uint64_t* out) const {
        const int32_t g = model_.slotGroup[s];
        SlotCandidates(model_, s, state.cells.data(), &state.avail[model_.groupMaskOffset[g]], out);
        const uint64_t* struck = &state.struck[model_.slotMaskOffset[s]];
        for (int32_t k = 0; k < model_.groups[g].maskWords; ++k) {
            out[k] &= ~struck[k];
        }
        return MaskCount(out, model_.groups[g].maskWords);
    }

    int32_t Fits(const State& state, const Scan& scan, int32_t g, int32_t w) const {
        int32_t fits = 0;
        for (int32_t s : model_.groups[g].slots) {
            if (state.assigned[s] < 0 && MaskHas(&scan.cand[model_.slotMaskOffset[s]], w)) {
                ++fits;
            }
        }
        return fits;
    }

    int32_t FirstBit(const Scan& scan, int32_t s) const {
        int32_t word = -1;
        ForEachWord(scan, s, [&](int32_t w) {
            if (word < 0) {
                word = w;
            }
        });
        return word;
    }

    template <typename Fn>
    void ForEachWord(const Scan& scan, int32_t s, Fn&& fn) const {
        ForEachBit(&scan.cand[model_.slotMaskOffset[s]],
                   model_.groups[model_.slotGroup[s]].maskWords, fn);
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

    int32_t OpenCrossings(const State& state, int32_t slot) const {
        int32_t open = 0;
        for (int32_t other : crossings_[slot]) {
            open += state.assigned[other] < 0 ? 1 : 0;
        }
        return open;
    }

    // True when a slot crossing `slot` (just filled), other than `except`, has no fitting
    // answer left.
    bool CrossingSlotEmptied(const State& state, int32_t slot, int32_t except) const {
        uint64_t mask[8];
        std::vector<uint64_t> big;
        for (int32_t other : crossings_[slot]) {
            if (other == except || state.assigned[other] >= 0) {
                continue;
            }
            const int32_t words = model_.groups[model_.slotGroup[other]].maskWords;
            uint64_t* out = mask;
            if (words > 8) {
                big.assign(words, 0);
                out = big.data();
            }
            if (Candidates(state, other, out) == 0) {
                return true;
            }
        }
        return false;
    }

    // The slots crossing `slot` (just filled) taken together: true when those of one length
    // cannot each take a different copy of the answers left, or when one is left a single answer
    // that would empty another slot crossing it. `compared` counts the answers looked at.
    bool CrossingsClash(const State& state, int32_t slot, int32_t& compared) const {
        std::vector<int32_t> open;
        std::vector<std::vector<int32_t>> fitting;
        std::vector<uint64_t> mask;
        for (int32_t other : crossings_[slot]) {
            if (state.assigned[other] >= 0) {
                continue;
            }
            const int32_t g = model_.slotGroup[other];
            mask.assign(model_.groups[g].maskWords, 0);
            const int32_t count = Candidates(state, other, mask.data());
            if (count == 0) {
                return false;  // a plain crossing check
            }
            compared += count;
            std::vector<int32_t> words;
            ForEachBit(mask.data(), model_.groups[g].maskWords,
                       [&](int32_t w) { words.push_back(w); });
            open.push_back(other);
            fitting.push_back(std::move(words));
        }
        // Copies of one answer for the crossing slots of its length: a matching that fails shows
        // that they need more copies than are left.
        std::vector<int32_t> load(model_.wordTotal, 0);
        std::vector<int32_t> matchOf(open.size(), -1);
        for (size_t i = 0; i < open.size(); ++i) {
            std::vector<uint8_t> seen(model_.wordTotal, 0);
            if (!Augment(state, open, fitting, static_cast<int32_t>(i), load, matchOf, seen)) {
                return true;
            }
        }
        for (size_t i = 0; i < open.size(); ++i) {
            if (fitting[i].size() == 1) {
                State next = state;
                Place(next, open[i], fitting[i][0]);
                if (CrossingSlotEmptied(next, open[i], slot)) {
                    return true;
                }
            }
        }
        return false;
    }

    bool Augment(const State& state, const std::vector<int32_t>& open,
                 const std::vector<std::vector<int32_t>>& fitting, int32_t i,
                 std::vector<int32_t>& load, std::vector<int32_t>& matchOf,
                 std::vector<uint8_t>& seen) const {
        const int32_t base = model_.groupOffset[model_.slotGroup[open[i]]];
        for (int32_t w : fitting[i]) {
            const int32_t key = base + w;
            if (seen[key] != 0) {
                continue;
            }
            seen[key] = 1;
            if (load[key] < state.remaining[key]) {
                ++load[key];
                matchOf[i] = key;
                return true;
            }
            for (size_t j = 0; j < open.size(); ++j) {
                if (matchOf[j] == key &&
                    Augment(state, open, fitting, static_cast<int32_t>(j), load, matchOf, seen)) {
                    matchOf[i] = key;
                    return true;
                }
            }
        }
        return false;
    }

    // Forced steps after a trial until a contradiction shows: the number of steps it took, or -1
    // when none shows within `limit`.
    int32_t StepsToContradiction(State state, int32_t limit, bool crossing) const {
        int32_t steps = 0;
        while (!OutOfBudget()) {
            const Scan scan = Look(state);
            if (scan.contradiction) {
                return steps;
            }
            if (state.filled == SlotCount() || steps >= limit) {
                return -1;
            }
            const int32_t spelled = SpelledSlot(state, scan);
            if (spelled >= 0) {
                PlaceSpelled(state, scan, spelled);
                continue;
            }
            Step step = FindSingle(state, scan, Technique::SingleSlot);
            if (!step.found() && crossing) {
                step = FindCrossingCheck(state, scan);
            }
            if (!step.found()) {
                return -1;
            }
            Apply(state, scan, step);
            ++steps;
        }
        return -1;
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

    Model model_;
    std::vector<std::vector<int32_t>> crossings_;
    int64_t budget_;
    mutable int64_t looks_ = 0;
};

}  // namespace

GradeResult GradeBoard(const Board& board, Technique strongest, int64_t budget) {
    const HumanSolver solver(board, budget);
    State state = solver.Start();
    GradeResult result;
    result.slots = solver.SlotCount();

    while (true) {
        if (solver.OutOfBudget()) {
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
        const int32_t spelled = solver.SpelledSlot(state, scan);
        if (spelled >= 0) {
            // The board already shows it.
            solver.PlaceSpelled(state, scan, spelled);
            continue;
        }
        Step step = solver.FindSingle(state, scan, strongest);
        if (!step.found() && strongest >= Technique::CrossingCheck) {
            step = solver.FindCrossingCheck(state, scan);
        }
        if (!step.found() && strongest >= Technique::CrossingGroup) {
            step = solver.FindCrossingGroup(state, scan);
        }
        if (!step.found() && strongest >= Technique::ShortTrial) {
            step = solver.FindTrial(state, scan, false);
        }
        if (!step.found() && strongest >= Technique::DeepChain && !solver.OutOfBudget()) {
            step = solver.FindTrial(state, scan, true);
        }
        if (!step.found()) {
            result.outOfBudget = solver.OutOfBudget();
            break;
        }
        solver.Apply(state, scan, step);
        ++result.uses[static_cast<int32_t>(step.technique)];
        ++result.deductions;
        result.score += step.cost;
        result.hardest = std::max(result.hardest, step.technique);
    }

    result.grade = result.score;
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
