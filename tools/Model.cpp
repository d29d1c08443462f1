/*
 * Turns a board into lookup tables for solving: distinct answers grouped by length, a bit mask of
 * words per position and digit, and offsets into flat buffers. The stages of BuildModel run in a
 * fixed order, because masks need the finished word lists and offsets need the mask sizes.
 * SlotCandidates then only reads these tables, narrowing a caller's availability mask by the
 * digits present in a slot.
 */
#include "tools/Model.h"

#include <algorithm>
#include <map>

namespace slotwise {

Model BuildModel(const Board& board) {
    Model model;
    model.cellCount = board.CellCount();
    model.slots = BoardSlots(board);
    model.cellSlots.assign(model.cellCount, {-1, -1});
    model.shown.assign(model.cellCount, -1);
    for (int32_t i = 0; i < model.cellCount; ++i) {
        if (board.Open(i) && board.reveal[i] != 0) {
            model.shown[i] = board.digit[i];
        }
    }

    std::map<int32_t, int32_t> groupOfLength;
    for (const BoardSlot& slot : model.slots) {
        groupOfLength.emplace(static_cast<int32_t>(slot.answer.size()), 0);
    }
    // The map iterates by ascending length, so lengths 3 and 5 become groups 0 and 1, replacing
    // the placeholder zeros.
    for (auto& [length, index] : groupOfLength) {
        index = static_cast<int32_t>(model.groups.size());
        WordGroup group;
        group.length = length;
        model.groups.push_back(std::move(group));
    }
    for (int32_t s = 0; s < static_cast<int32_t>(model.slots.size()); ++s) {
        const BoardSlot& slot = model.slots[s];
        const int32_t g = groupOfLength[static_cast<int32_t>(slot.answer.size())];
        model.slotGroup.push_back(g);
        WordGroup& group = model.groups[g];
        group.slots.push_back(s);
        auto it = std::find(group.words.begin(), group.words.end(), slot.answer);
        if (it == group.words.end()) {
            group.words.push_back(slot.answer);
            group.copies.push_back(1);
        } else {
            ++group.copies[it - group.words.begin()];
        }
        for (int32_t cell : slot.cells) {
            // Slots come in ascending order, so a crossing cell holds the lower slot index first;
            // a cell in one slot keeps -1 second.
            auto& through = model.cellSlots[cell];
            (through[0] < 0 ? through[0] : through[1]) = s;
        }
    }
    for (WordGroup& group : model.groups) {
        const int32_t count = static_cast<int32_t>(group.words.size());
        // Rounds up: 64 words need one mask word, 65 need two.
        group.maskWords = (count + 63) / 64;
        group.posMask.assign(static_cast<size_t>(group.length) * 10 * group.maskWords, 0);
        for (int32_t w = 0; w < count; ++w) {
            for (int32_t pos = 0; pos < group.length; ++pos) {
                // Answers must consist of '0' to '9', or the index below leaves its row.
                const int32_t d = group.words[w][pos] - '0';
                MaskSet(&group.posMask[static_cast<size_t>(pos * 10 + d) * group.maskWords], w);
            }
        }
        model.groupOffset.push_back(model.wordTotal);
        model.wordTotal += count;
        model.groupMaskOffset.push_back(model.groupMaskTotal);
        model.groupMaskTotal += group.maskWords;
    }
    // Slots of one group still get separate ranges, so their candidate masks can differ.
    for (int32_t g : model.slotGroup) {
        model.slotMaskOffset.push_back(model.slotMaskTotal);
        model.slotMaskTotal += model.groups[g].maskWords;
    }
    return model;
}

int32_t SlotCandidates(const Model& model, int32_t slot, const int8_t* cells, const uint64_t* avail,
                       uint64_t* out) {
    const WordGroup& group = model.groups[model.slotGroup[slot]];
    const int32_t words = group.maskWords;
    // `avail` starts at this group's mask; with no digits shown, it is the result unchanged.
    std::copy(avail, avail + words, out);
    const std::vector<int32_t>& slotCells = model.slots[slot].cells;
    for (int32_t pos = 0; pos < group.length; ++pos) {
        const int8_t d = cells[slotCells[pos]];
        // Zero is a real digit; only negative cells leave the slot unconstrained.
        if (d >= 0) {
            const uint64_t* mask = group.PosMask(pos, d);
            for (int32_t k = 0; k < words; ++k) {
                out[k] &= mask[k];
            }
        }
    }
    return MaskCount(out, words);
}

}  // namespace slotwise
