#pragma once

#include <cstdint>

#include "engine/RunOptions.h"

namespace slotwise::engine {

// A headless run with a fixed seed, so every engine test is deterministic; 0 for a side keeps the
// default screen size.
inline RunOptions HeadlessOptions(uint64_t seed, int width = 0, int height = 0) {
    RunOptions options;
    options.headless = true;
    options.seed = seed;
    if (width > 0 && height > 0) {
        options.screenWidth = width;
        options.screenHeight = height;
    }
    return options;
}

}  // namespace slotwise::engine
