#pragma once

#include "engine/Engine.h"

namespace slotwise {

// Makes the objects of the controllers that live for the whole run (the sound player and the
// four ad controllers). Every screen's layout calls it first: the first screen's
// copies register themselves and survive every load, a later screen's copies destroy themselves
// while they are created.
void AddLongLivedControllers(engine::Engine& e);

}  // namespace slotwise
