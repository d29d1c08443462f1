#pragma once

#include "engine/Engine.h"

namespace slotwise::engine::demo {

// Registers the demo scenes ("Demo" and "Other"), the dump section "demo" and the script command
// "tap-cell R C" on an engine.
void RegisterDemo(Engine& engine);

}  // namespace slotwise::engine::demo
