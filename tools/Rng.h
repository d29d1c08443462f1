#pragma once

#include <cstdint>

namespace slotwise {

// The tools' own random source: xoshiro256** seeded through splitmix64. Written out here so that a
// seed gives the same levels with every compiler and standard library.
class Rng {
  public:
    explicit Rng(uint64_t seed) {
        uint64_t x = seed;
        for (uint64_t& word : state_) {
            word = SplitMix(x);
        }
    }

    // One step of splitmix64; also used to derive independent seeds from one seed.
    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // The seed of the index-th independent stream under a base seed.
    static uint64_t Derive(uint64_t base, uint64_t index) {
        uint64_t x = base ^ (index * 0xD1B54A32D192ED03ULL);
        SplitMix(x);
        return SplitMix(x);
    }

    uint64_t Next() {
        const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
        return result;
    }

    // Uniform in [0, n) without modulo bias; 0 when n is 0.
    uint32_t Below(uint32_t n) {
        if (n == 0) {
            return 0;
        }
        const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
        uint64_t x = Next();
        while (x >= limit) {
            x = Next();
        }
        return static_cast<uint32_t>(x % n);
    }

    // Uniform in [lo, hi] (both inclusive).
    int32_t Between(int32_t lo, int32_t hi) {
        if (hi <= lo) {
            return lo;
        }
        return lo + static_cast<int32_t>(Below(static_cast<uint32_t>(hi - lo + 1)));
    }

    // True with probability permille / 1000; integer-only so every platform agrees.
    bool Chance(int32_t permille) { return static_cast<int32_t>(Below(1000)) < permille; }

  private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    uint64_t state_[4] = {};
};

}  // namespace slotwise
