#include "tools/Solver.h"

#include <algorithm>
#include <array>
#include <bit>

#include "tools/Model.h"

namespace slotwise {

namespace {

// A depth-first search that keeps, for every empty slot, the answers that still fit it, and for
// every length a matching of its empty slots to copies of the answers left. A placement narrows
// only the slots that cross it (and, when it takes the last copy of an answer, the slots of its
// length), and the matching is repaired from the one before; both are undone on the way back.
class Search {
  public:
    Search(const Board& board, int64_t limit, int32_t keep, int64_t budget)
        : board_(board), model_(BuildModel(board)), limit_(limit), keep_(keep), budget_(budget) {
        const int32_t slotCount = static_cast<int32_t>(model_.slots.size());
        cells_ = model_.shown;
        remaining_.assign(model_.wordTotal, 0);
        avail_.assign(model_.groupMaskTotal, 0);
        for (size_t g = 0; g < model_.groups.size(); ++g) {
            const WordGroup& group = model_.groups[g];
            for (size_t w = 0; w < group.words.size(); ++w) {
                remaining_[model_.groupOffset[g] + w] = group.copies[w];
                MaskSet(&avail_[model_.groupMaskOffset[g]], static_cast<int32_t>(w));
            }
        }
        assigned_.assign(slotCount, -1);
        weight_.assign(slotCount, 1);

        cellPos_.assign(model_.cellCount, {-1, -1});
        for (int32_t s = 0; s < slotCount; ++s) {
            const std::vector<int32_t>& slotCells = model_.slots[s].cells;
            for (size_t pos = 0; pos < slotCells.size(); ++pos) {
                const int32_t cell = slotCells[pos];
                cellPos_[cell][model_.cellSlots[cell][0] == s ? 0 : 1] = static_cast<int32_t>(pos);
            }
        }

        cand_.assign(model_.slotMaskTotal, 0);
        count_.assign(slotCount, 0);
        fits_.assign(model_.wordTotal, 0);
        for (int32_t s = 0; s < slotCount; ++s) {
            const int32_t g = model_.slotGroup[s];
            uint64_t* mask = &cand_[model_.slotMaskOffset[s]];
            count_[s] =
                SlotCandidates(model_, s, cells_.data(), &avail_[model_.groupMaskOffset[g]], mask);
            AddFits(s, mask);
        }
        matchOf_.assign(slotCount, -1);
        load_.assign(model_.wordTotal, 0);
        matchHead_.assign(model_.wordTotal, -1);
        matchNext_.assign(slotCount, -1);
        matchPrev_.assign(slotCount, -1);
        seen_.assign(model_.wordTotal, 0);
    }

    SolveResult Run() {
        if (limit_ > 0) {
            Recurse();
        }
        result_.count = found_;
        return std::move(result_);
    }

  private:
    bool Done() const { return found_ >= limit_ || result_.outOfBudget; }

    void Recurse() {
        if (result_.nodes >= budget_) {
            result_.outOfBudget = true;
            return;
        }
        ++result_.nodes;
        const int32_t slotCount = static_cast<int32_t>(model_.slots.size());
        if (filled_ == slotCount) {
            ++found_;
            if (static_cast<int32_t>(result_.solutions.size()) < keep_) {
                std::vector<int8_t> grid(board_.CellCount(), Board::BLOCKED);
                for (int32_t i = 0; i < board_.CellCount(); ++i) {
                    if (board_.Open(i)) {
                        grid[i] = cells_[i] >= 0 ? cells_[i] : board_.digit[i];
                    }
                }
                result_.solutions.push_back(std::move(grid));
            }
            return;
        }

        int32_t bestSlot = -1;
        int32_t bestCount = 0;
        for (int32_t s = 0; s < slotCount; ++s) {
            if (assigned_[s] >= 0) {
                continue;
            }
            const int32_t count = count_[s];
            if (count == 0) {
                // Slots that keep running dry are tried earlier from now on, so the search
                // settles the tight corners of the board before wandering elsewhere.
                ++weight_[s];
                for (int32_t cell : model_.slots[s].cells) {
                    for (int32_t other : model_.cellSlots[cell]) {
                        if (other >= 0 && other != s) {
                            ++weight_[other];
                        }
                    }
                }
                return;
            }
            // Fewest candidates per unit of weight; a forced slot always comes first.
            const bool better =
                bestSlot < 0 || (count == 1 && bestCount > 1) ||
                (bestCount > 1 && count * weight_[bestSlot] < bestCount * weight_[s]);
            if (better) {
                bestCount = count;
                bestSlot = s;
            }
        }

        // The empty slots of each length need distinct copies of the answers left: without such
        // a matching this branch is dead, however the crossings turn out.
        if (!RepairMatchings()) {
            return;
        }

        // Every remaining copy of an answer needs a slot of its own; a last copy that fits fewer
        // slots than the best slot has candidates is the narrower branch.
        int32_t bestWordGroup = -1;
        int32_t bestWord = -1;
        if (bestCount > 1) {
            for (size_t g = 0; g < model_.groups.size(); ++g) {
                const int32_t offset = model_.groupOffset[g];
                for (size_t w = 0; w < model_.groups[g].words.size(); ++w) {
                    const int32_t left = remaining_[offset + w];
                    const int32_t fit = fits_[offset + w];
                    if (fit < left) {
                        return;
                    }
                    if (left == 1 && fit < bestCount) {
                        bestCount = fit;
                        bestWordGroup = static_cast<int32_t>(g);
                        bestWord = static_cast<int32_t>(w);
                    }
                }
            }
        }

        if (bestWord >= 0) {
            for (int32_t s : model_.groups[bestWordGroup].slots) {
                if (assigned_[s] < 0 && MaskHas(&cand_[model_.slotMaskOffset[s]], bestWord)) {
                    Branch(s, bestWord);
                    if (Done()) {
                        return;
                    }
                }
            }
            return;
        }
        // A filled slot's candidates stay as they were until it is emptied again.
        const uint64_t* options = &cand_[model_.slotMaskOffset[bestSlot]];
        const int32_t maskWords = model_.groups[model_.slotGroup[bestSlot]].maskWords;
        for (int32_t k = 0; k < maskWords; ++k) {
            for (uint64_t bits = options[k]; bits != 0; bits &= bits - 1) {
                Branch(bestSlot, k * 64 + std::countr_zero(bits));
                if (Done()) {
                    return;
                }
            }
        }
    }

    void Branch(int32_t slot, int32_t word) {
        const int32_t g = model_.slotGroup[slot];
        const WordGroup& group = model_.groups[g];
        const int32_t offset = model_.groupOffset[g];
        const std::string& text = group.words[word];
        const size_t cellMark = trail_.size();
        const size_t savedMark = saved_.size();
        const size_t matchMark = matchTrail_.size();

        RemoveFits(slot, &cand_[model_.slotMaskOffset[slot]]);
        if (matchOf_[slot] >= 0) {
            SetMatch(slot, -1);
        }
        assigned_[slot] = word;
        ++filled_;
        int32_t& left = remaining_[offset + word];
        uint64_t* avail = &avail_[model_.groupMaskOffset[g]];
        if (--left == 0) {
            MaskClear(avail, word);
        }

        const std::vector<int32_t>& slotCells = model_.slots[slot].cells;
        for (size_t pos = 0; pos < slotCells.size(); ++pos) {
            const int32_t cell = slotCells[pos];
            if (cells_[cell] >= 0) {
                continue;
            }
            const int8_t digit = static_cast<int8_t>(text[pos] - '0');
            cells_[cell] = digit;
            trail_.push_back(cell);
            for (int32_t k = 0; k < 2; ++k) {
                const int32_t other = model_.cellSlots[cell][k];
                if (other >= 0 && other != slot && assigned_[other] < 0) {
                    const WordGroup& otherGroup = model_.groups[model_.slotGroup[other]];
                    Narrow(other, otherGroup.PosMask(cellPos_[cell][k], digit));
                }
            }
        }
        if (left == 0) {
            for (int32_t s : group.slots) {
                if (assigned_[s] < 0) {
                    Strike(s, word);
                }
            }
        } else if (load_[offset + word] > left) {
            for (int32_t s : group.slots) {
                if (assigned_[s] < 0 && matchOf_[s] == word) {
                    SetMatch(s, -1);
                    break;
                }
            }
        }

        Recurse();

        while (matchTrail_.size() > matchMark) {
            const auto [s, before] = matchTrail_.back();
            matchTrail_.pop_back();
            Rematch(s, before);
        }
        while (saved_.size() > savedMark) {
            const auto [s, count] = saved_.back();
            saved_.pop_back();
            uint64_t* mask = &cand_[model_.slotMaskOffset[s]];
            const int32_t words = model_.groups[model_.slotGroup[s]].maskWords;
            const uint64_t* before = &savedMasks_[savedMasks_.size() - words];
            const int32_t sOffset = model_.groupOffset[model_.slotGroup[s]];
            for (int32_t k = 0; k < words; ++k) {
                for (uint64_t bits = before[k] & ~mask[k]; bits != 0; bits &= bits - 1) {
                    ++fits_[sOffset + k * 64 + std::countr_zero(bits)];
                }
                mask[k] = before[k];
            }
            savedMasks_.resize(savedMasks_.size() - words);
            count_[s] = count;
        }
        while (trail_.size() > cellMark) {
            cells_[trail_.back()] = -1;
            trail_.pop_back();
        }
        if (left++ == 0) {
            MaskSet(avail, word);
        }
        --filled_;
        assigned_[slot] = -1;
        AddFits(slot, &cand_[model_.slotMaskOffset[slot]]);
    }

    // Keeps only the candidates of empty slot `s` that are also in `keep`.
    void Narrow(int32_t s, const uint64_t* keep) {
        const int32_t g = model_.slotGroup[s];
        const int32_t words = model_.groups[g].maskWords;
        uint64_t* mask = &cand_[model_.slotMaskOffset[s]];
        bool changes = false;
        for (int32_t k = 0; k < words; ++k) {
            changes = changes || (mask[k] & ~keep[k]) != 0;
        }
        if (!changes) {
            return;
        }
        Save(s, mask, words);
        const int32_t offset = model_.groupOffset[g];
        for (int32_t k = 0; k < words; ++k) {
            for (uint64_t bits = mask[k] & ~keep[k]; bits != 0; bits &= bits - 1) {
                --fits_[offset + k * 64 + std::countr_zero(bits)];
            }
            mask[k] &= keep[k];
        }
        count_[s] = MaskCount(mask, words);
        if (matchOf_[s] >= 0 && !MaskHas(mask, matchOf_[s])) {
            SetMatch(s, -1);
        }
    }

    // Takes `word` from the candidates of empty slot `s`.
    void Strike(int32_t s, int32_t word) {
        const int32_t g = model_.slotGroup[s];
        uint64_t* mask = &cand_[model_.slotMaskOffset[s]];
        if (!MaskHas(mask, word)) {
            return;
        }
        Save(s, mask, model_.groups[g].maskWords);
        MaskClear(mask, word);
        --fits_[model_.groupOffset[g] + word];
        --count_[s];
        if (matchOf_[s] == word) {
            SetMatch(s, -1);
        }
    }

    void Save(int32_t s, const uint64_t* mask, int32_t words) {
        saved_.push_back({s, count_[s]});
        savedMasks_.insert(savedMasks_.end(), mask, mask + words);
    }

    void AddFits(int32_t s, const uint64_t* mask) {
        const int32_t g = model_.slotGroup[s];
        const int32_t offset = model_.groupOffset[g];
        ForEachBit(mask, model_.groups[g].maskWords, [&](int32_t w) { ++fits_[offset + w]; });
    }

    void RemoveFits(int32_t s, const uint64_t* mask) {
        const int32_t g = model_.slotGroup[s];
        const int32_t offset = model_.groupOffset[g];
        ForEachBit(mask, model_.groups[g].maskWords, [&](int32_t w) { --fits_[offset + w]; });
    }

    // Gives every unmatched empty slot a copy of an answer, by augmenting paths from the
    // matching the parent node left; false when some slot cannot get one.
    bool RepairMatchings() {
        for (size_t g = 0; g < model_.groups.size(); ++g) {
            for (int32_t s : model_.groups[g].slots) {
                if (assigned_[s] < 0 && matchOf_[s] < 0) {
                    ++stamp_;
                    if (!Augment(s, static_cast<int32_t>(g))) {
                        return false;
                    }
                }
            }
        }
        return true;
    }

    // Kuhn's augmenting path from slot `s`, with each answer taking as many slots as it has
    // copies left.
    bool Augment(int32_t s, int32_t g) {
        const WordGroup& group = model_.groups[g];
        const int32_t offset = model_.groupOffset[g];
        const uint64_t* mask = &cand_[model_.slotMaskOffset[s]];
        // A copy still free ends the path at once; only then do other slots move over.
        for (int32_t k = 0; k < group.maskWords; ++k) {
            for (uint64_t bits = mask[k]; bits != 0; bits &= bits - 1) {
                const int32_t w = k * 64 + std::countr_zero(bits);
                if (load_[offset + w] < remaining_[offset + w]) {
                    SetMatch(s, w);
                    return true;
                }
            }
        }
        for (int32_t k = 0; k < group.maskWords; ++k) {
            for (uint64_t bits = mask[k]; bits != 0; bits &= bits - 1) {
                const int32_t w = k * 64 + std::countr_zero(bits);
                if (seen_[offset + w] == stamp_) {
                    continue;
                }
                seen_[offset + w] = stamp_;
                for (int32_t other = matchHead_[offset + w]; other >= 0;
                     other = matchNext_[other]) {
                    if (Augment(other, g)) {
                        SetMatch(s, w);
                        return true;
                    }
                }
            }
        }
        return false;
    }

    void SetMatch(int32_t s, int32_t word) {
        matchTrail_.push_back({s, matchOf_[s]});
        Rematch(s, word);
    }

    // Moves slot `s` from its answer's list of matched slots to the list of `word`.
    void Rematch(int32_t s, int32_t word) {
        const int32_t offset = model_.groupOffset[model_.slotGroup[s]];
        if (matchOf_[s] >= 0) {
            --load_[offset + matchOf_[s]];
            (matchPrev_[s] >= 0 ? matchNext_[matchPrev_[s]] : matchHead_[offset + matchOf_[s]]) =
                matchNext_[s];
            if (matchNext_[s] >= 0) {
                matchPrev_[matchNext_[s]] = matchPrev_[s];
            }
        }
        if (word >= 0) {
            ++load_[offset + word];
            matchPrev_[s] = -1;
            matchNext_[s] = matchHead_[offset + word];
            if (matchNext_[s] >= 0) {
                matchPrev_[matchNext_[s]] = s;
            }
            matchHead_[offset + word] = s;
        }
        matchOf_[s] = word;
    }

    const Board& board_;
    Model model_;
    int64_t limit_;
    int32_t keep_;
    int64_t budget_;
    std::vector<int8_t> cells_;
    std::vector<int32_t> remaining_;
    std::vector<uint64_t> avail_;
    std::vector<int32_t> assigned_;
    std::vector<int64_t> weight_;
    std::vector<std::array<int32_t, 2>> cellPos_;  // a cell's place in each slot through it
    std::vector<uint64_t> cand_;                   // per empty slot: the answers that fit it
    std::vector<int32_t> count_;                   // per empty slot: how many answers fit it
    std::vector<int32_t> fits_;                    // per answer: the empty slots it fits
    std::vector<int32_t> matchOf_;                 // per empty slot: its answer in the matching
    std::vector<int32_t> load_;                    // per answer: slots matched to it
    std::vector<int32_t> matchHead_;  // per answer: the first of its matched slots, or -1
    std::vector<int32_t> matchNext_;  // per matched slot: the next slot matched to its answer
    std::vector<int32_t> matchPrev_;
    std::vector<uint64_t> seen_;  // per answer: the augment that visited it
    uint64_t stamp_ = 0;
    std::vector<int32_t> trail_;                      // cells filled, in order
    std::vector<std::array<int32_t, 2>> saved_;       // (slot, count) before each narrowing
    std::vector<uint64_t> savedMasks_;                // the masks before each narrowing
    std::vector<std::array<int32_t, 2>> matchTrail_;  // (slot, answer) before each rematch
    int32_t filled_ = 0;
    int64_t found_ = 0;
    SolveResult result_;
};

}  // namespace

SolveResult CountSolutions(const Board& board, int64_t limit, int32_t keep, int64_t budget) {
    Search search(board, limit, keep, budget);
    return search.Run();
}

}  // namespace slotwise

namespace slotwise {

DeductionCount CountDeductions(const Board& board) {
    const std::vector<BoardSlot> slots = BoardSlots(board);
    const int32_t n = static_cast<int32_t>(slots.size());
    // Candidates per slot as answer indices into `slots`.
    std::vector<std::vector<int32_t>> domain(n);
    for (int32_t s = 0; s < n; ++s) {
        for (int32_t a = 0; a < n; ++a) {
            if (slots[a].answer.size() != slots[s].cells.size()) {
                continue;
            }
            bool agrees = true;
            for (size_t pos = 0; pos < slots[s].cells.size() && agrees; ++pos) {
                const int32_t cell = slots[s].cells[pos];
                agrees = board.reveal[cell] == 0 || slots[a].answer[pos] - '0' == board.digit[cell];
            }
            // Equal answers are one candidate.
            for (int32_t b : domain[s]) {
                agrees = agrees && slots[b].answer != slots[a].answer;
            }
            if (agrees) {
                domain[s].push_back(a);
            }
        }
    }
    std::vector<std::vector<std::pair<int32_t, int32_t>>> atCell(board.CellCount());
    for (int32_t s = 0; s < n; ++s) {
        for (size_t pos = 0; pos < slots[s].cells.size(); ++pos) {
            atCell[slots[s].cells[pos]].emplace_back(s, static_cast<int32_t>(pos));
        }
    }
    std::vector<std::vector<std::array<int32_t, 3>>> links(n);  // (pos, other, other's pos)
    for (const auto& through : atCell) {
        if (through.size() == 2) {
            links[through[0].first].push_back(
                {through[0].second, through[1].first, through[1].second});
            links[through[1].first].push_back(
                {through[1].second, through[0].first, through[0].second});
        }
    }
    std::vector<uint8_t> placed(n, 0);
    std::vector<int32_t> copiesLeft(n, 0);  // per answer index: slots still to take that text
    for (int32_t a = 0; a < n; ++a) {
        for (int32_t b = 0; b < n; ++b) {
            copiesLeft[a] += slots[b].answer == slots[a].answer ? 1 : 0;
        }
    }
    DeductionCount result;
    auto place = [&](int32_t s) {
        placed[s] = 1;
        ++result.deductions;
        const std::string& text = slots[domain[s][0]].answer;
        int32_t left = 0;
        for (int32_t a = 0; a < n; ++a) {
            if (slots[a].answer == text) {
                left = --copiesLeft[a];
            }
        }
        if (left > 0) {
            return;
        }
        for (int32_t t = 0; t < n; ++t) {
            if (t == s || placed[t] != 0) {
                continue;
            }
            auto& d = domain[t];
            const size_t before = d.size();
            d.erase(std::remove_if(d.begin(), d.end(),
                                   [&](int32_t a) { return slots[a].answer == text; }),
                    d.end());
            result.deductions += static_cast<int32_t>(before - d.size());
        }
    };
    bool changed = true;
    while (changed) {
        changed = false;
        for (int32_t s = 0; s < n; ++s) {
            if (placed[s] != 0) {
                continue;
            }
            auto& d = domain[s];
            const size_t before = d.size();
            d.erase(std::remove_if(d.begin(), d.end(),
                                   [&](int32_t a) {
                                       for (const auto& [pos, other, otherPos] : links[s]) {
                                           const char digit = slots[a].answer[pos];
                                           bool supported = false;
                                           for (int32_t b : domain[other]) {
                                               supported =
                                                   supported || slots[b].answer[otherPos] == digit;
                                           }
                                           if (!supported) {
                                               return true;
                                           }
                                       }
                                       return false;
                                   }),
                    d.end());
            if (d.size() != before) {
                result.deductions += static_cast<int32_t>(before - d.size());
                changed = true;
            }
            if (d.size() == 1) {
                place(s);
                changed = true;
            }
        }
        // An answer that only one open slot still takes goes there.
        for (int32_t a = 0; a < n && !changed; ++a) {
            if (copiesLeft[a] != 1) {
                continue;
            }
            int32_t only = -1;
            int32_t fits = 0;
            for (int32_t s = 0; s < n; ++s) {
                if (placed[s] == 0 &&
                    std::any_of(domain[s].begin(), domain[s].end(),
                                [&](int32_t b) { return slots[b].answer == slots[a].answer; })) {
                    only = s;
                    ++fits;
                }
            }
            if (fits == 1 && domain[only].size() > 1) {
                result.deductions += static_cast<int32_t>(domain[only].size()) - 1;
                domain[only] = {a};
                place(only);
                changed = true;
            }
        }
    }
    result.solved = true;
    for (int32_t s = 0; s < n; ++s) {
        if (placed[s] == 0) {
            result.solved = false;
            result.deductions += static_cast<int32_t>(domain[s].size());
        }
    }
    return result;
}

}  // namespace slotwise
