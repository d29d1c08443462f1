#pragma once

// For benchmarks and tests only, never a player's choice: scaled pictures and text are drawn
// with nearest-pixel sampling instead of smooth (bilinear) sampling, so that a benchmark can
// say what smooth drawing costs per frame.

namespace slotwise::engine {

class Engine;

// Nearest-pixel sampling on (true) or smooth sampling again (false) for the open engine; the
// next frame is drawn whole.
void UseNearestSamplingForMeasurement(Engine& engine, bool nearest);

}  // namespace slotwise::engine
