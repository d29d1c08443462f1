#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/Board.h"

namespace slotwise {

// The answers of one length as the catalogue offers them: each distinct sequence once, with the
// number of slots whose answer it is. Candidate sets over these words are bit masks of
// `maskWords` 64-bit words.
struct WordGroup {
    int32_t length = 0;
    int32_t maskWords = 0;
    std::vector<std::string> words;
    std::vector<int32_t> copies;
    std::vector<int32_t> slots;
    // Bit w of posMask[(pos * 10 + digit) * maskWords + k] is set when word w has `digit` at `pos`.
    std::vector<uint64_t> posMask;

    const uint64_t* PosMask(int32_t pos, int32_t digit) const {
        return &posMask[static_cast<size_t>(pos * 10 + digit) * maskWords];
    }
};

// What a player knows of a level: the slots, the answer multiset and the revealed digits.
struct Model {
    int32_t cellCount = 0;
    std::vector<BoardSlot> slots;
    std::vector<int32_t> slotGroup;
    std::vector<int32_t> slotMaskOffset;  // where each slot's mask starts in a per-slot buffer
    int32_t slotMaskTotal = 0;
    std::vector<int32_t> groupOffset;  // where each group's words start in a per-word buffer
    int32_t wordTotal = 0;
    std::vector<int32_t> groupMaskOffset;  // where each group's mask starts in a per-group buffer
    int32_t groupMaskTotal = 0;
    std::vector<std::array<int32_t, 2>> cellSlots;  // the (at most two) slots through each cell
    std::vector<WordGroup> groups;
    std::vector<int8_t> shown;  // revealed digit per cell, or -1
};

Model BuildModel(const Board& board);

// Words of `slot`'s group that are still available and agree with every shown digit of the slot;
// writes the mask to `out` and returns how many there are.
int32_t SlotCandidates(const Model& model, int32_t slot, const int8_t* cells, const uint64_t* avail,
                       uint64_t* out);

inline int32_t MaskCount(const uint64_t* mask, int32_t words) {
    int32_t count = 0;
    for (int32_t k = 0; k < words; ++k) {
        count += std::popcount(mask[k]);
    }
    return count;
}

inline bool MaskHas(const uint64_t* mask, int32_t bit) {
    return ((mask[bit >> 6] >> (bit & 63)) & 1U) != 0;
}

inline void MaskClear(uint64_t* mask, int32_t bit) {
    mask[bit >> 6] &= ~(uint64_t{1} << (bit & 63));
}

inline void MaskSet(uint64_t* mask, int32_t bit) {
    mask[bit >> 6] |= uint64_t{1} << (bit & 63);
}

// Calls fn(bit) for every set bit, lowest first.
template <typename Fn>
void ForEachBit(const uint64_t* mask, int32_t words, Fn&& fn) {
    for (int32_t k = 0; k < words; ++k) {
        uint64_t bits = mask[k];
        while (bits != 0) {
            const int32_t bit = std::countr_zero(bits);
            fn(k * 64 + bit);
            bits &= bits - 1;
        }
    }
}

}  // namespace slotwise
