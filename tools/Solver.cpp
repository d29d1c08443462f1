#include "tools/Solver.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "tools/Model.h"

namespace slotwise {

namespace {

class Search {
  public:
    Search(const Board& board, int64_t limit, int32_t keep)
        : board_(board), model_(BuildModel(board)), limit_(limit), keep_(keep) {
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
        assigned_.assign(model_.slots.size(), -1);
        fits_.assign(model_.wordTotal, 0);
        weight_.assign(model_.slots.size(), 1);
    }

    SolveResult Run() {
        if (limit_ > 0) {
            Recurse();
        }
        result_.count = found_;
        return std::move(result_);
    }

  private:
    void Recurse() {
        ++result_.nodes;
        if (filled_ == static_cast<int32_t>(model_.slots.size())) {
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

        std::vector<uint64_t> cand(model_.slotMaskTotal, 0);
        int32_t bestSlot = -1;
        int32_t bestCount = std::numeric_limits<int32_t>::max();
        for (int32_t s = 0; s < static_cast<int32_t>(model_.slots.size()); ++s) {
            if (assigned_[s] >= 0) {
                continue;
            }
            const int32_t g = model_.slotGroup[s];
            const int32_t count =
                SlotCandidates(model_, s, cells_.data(), &avail_[model_.groupMaskOffset[g]],
                               &cand[model_.slotMaskOffset[s]]);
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
        for (size_t g = 0; g < model_.groups.size(); ++g) {
            if (!GroupCanBeMatched(static_cast<int32_t>(g), cand)) {
                return;
            }
        }

        // Every remaining copy of an answer needs a slot of its own; a last copy that fits fewer
        // slots than the best slot has candidates is the narrower branch.
        int32_t bestWordGroup = -1;
        int32_t bestWord = -1;
        if (bestCount > 1) {
            std::fill(fits_.begin(), fits_.end(), 0);
            for (int32_t s = 0; s < static_cast<int32_t>(model_.slots.size()); ++s) {
                if (assigned_[s] >= 0) {
                    continue;
                }
                const int32_t g = model_.slotGroup[s];
                const int32_t offset = model_.groupOffset[g];
                ForEachBit(&cand[model_.slotMaskOffset[s]], model_.groups[g].maskWords,
                           [&](int32_t w) { ++fits_[offset + w]; });
            }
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
            const WordGroup& group = model_.groups[bestWordGroup];
            for (int32_t s : group.slots) {
                if (assigned_[s] < 0 && MaskHas(&cand[model_.slotMaskOffset[s]], bestWord)) {
                    Branch(s, bestWord);
                    if (found_ >= limit_) {
                        return;
                    }
                }
            }
            return;
        }
        const int32_t g = model_.slotGroup[bestSlot];
        const std::vector<uint64_t> options(
            cand.begin() + model_.slotMaskOffset[bestSlot],
            cand.begin() + model_.slotMaskOffset[bestSlot] + model_.groups[g].maskWords);
        bool stop = false;
        ForEachBit(options.data(), model_.groups[g].maskWords, [&](int32_t w) {
            if (!stop) {
                Branch(bestSlot, w);
                stop = found_ >= limit_;
            }
        });
    }

    // Kuhn's augmenting paths, with each answer taking as many slots as it has copies left.
    bool GroupCanBeMatched(int32_t g, const std::vector<uint64_t>& cand) {
        const WordGroup& group = model_.groups[g];
        matchSlots_.clear();
        for (int32_t s : group.slots) {
            if (assigned_[s] < 0) {
                matchSlots_.push_back(s);
            }
        }
        if (matchSlots_.size() < 2) {
            return true;
        }
        const int32_t offset = model_.groupOffset[g];
        matchOf_.assign(matchSlots_.size(), -1);
        load_.assign(group.words.size(), 0);
        for (size_t i = 0; i < matchSlots_.size(); ++i) {
            seen_.assign(group.words.size(), 0);
            if (!Augment(static_cast<int32_t>(i), g, offset, cand)) {
                return false;
            }
        }
        return true;
    }

    bool Augment(int32_t i, int32_t g, int32_t offset, const std::vector<uint64_t>& cand) {
        const WordGroup& group = model_.groups[g];
        const uint64_t* mask = &cand[model_.slotMaskOffset[matchSlots_[i]]];
        for (int32_t k = 0; k < group.maskWords; ++k) {
            uint64_t bits = mask[k];
            while (bits != 0) {
                const int32_t w = k * 64 + std::countr_zero(bits);
                bits &= bits - 1;
                if (seen_[w] != 0) {
                    continue;
                }
                seen_[w] = 1;
                if (load_[w] < remaining_[offset + w]) {
                    ++load_[w];
                    matchOf_[i] = w;
                    return true;
                }
                for (size_t j = 0; j < matchSlots_.size(); ++j) {
                    if (matchOf_[j] == w && Augment(static_cast<int32_t>(j), g, offset, cand)) {
                        matchOf_[i] = w;
                        return true;
                    }
                }
            }
        }
        return false;
    }

    void Branch(int32_t slot, int32_t word) {
        const int32_t g = model_.slotGroup[slot];
        const WordGroup& group = model_.groups[g];
        const std::string& text = group.words[word];
        const size_t mark = trail_.size();
        const std::vector<int32_t>& slotCells = model_.slots[slot].cells;
        for (size_t pos = 0; pos < slotCells.size(); ++pos) {
            const int32_t cell = slotCells[pos];
            if (cells_[cell] < 0) {
                cells_[cell] = static_cast<int8_t>(text[pos] - '0');
                trail_.push_back(cell);
            }
        }
        int32_t& left = remaining_[model_.groupOffset[g] + word];
        uint64_t* avail = &avail_[model_.groupMaskOffset[g]];
        if (--left == 0) {
            MaskClear(avail, word);
        }
        assigned_[slot] = word;
        ++filled_;

        Recurse();

        --filled_;
        assigned_[slot] = -1;
        if (left++ == 0) {
            MaskSet(avail, word);
        }
        while (trail_.size() > mark) {
            cells_[trail_.back()] = -1;
            trail_.pop_back();
        }
    }

    const Board& board_;
    Model model_;
    int64_t limit_;
    int32_t keep_;
    std::vector<int8_t> cells_;
    std::vector<int32_t> remaining_;
    std::vector<uint64_t> avail_;
    std::vector<int32_t> assigned_;
    std::vector<int32_t> fits_;
    std::vector<int64_t> weight_;
    std::vector<int32_t> matchSlots_;
    std::vector<int32_t> matchOf_;
    std::vector<int32_t> load_;
    std::vector<uint8_t> seen_;
    std::vector<int32_t> trail_;
    int32_t filled_ = 0;
    int64_t found_ = 0;
    SolveResult result_;
};

}  // namespace

SolveResult CountSolutions(const Board& board, int64_t limit, int32_t keep) {
    Search search(board, limit, keep);
    return search.Run();
}

}  // namespace slotwise
