/*
 * Ends, renames and looks up the input gate's named holds.
 */
#include "screen/InputGate.h"

#include <algorithm>

namespace slotwise {

bool InputGate::Release(std::string_view holder) {
    const auto it = std::find(holds_.begin(), holds_.end(), holder);
    if (it == holds_.end()) {
        return false;
    }
    // Removes only the oldest hold of that name; a second one keeps the gate closed.
    holds_.erase(it);
    return true;
}

bool InputGate::Pass(std::string_view from, std::string_view to) {
    // The hold is renamed in place, so the gate never opens during the handover.
    const auto it = std::find(holds_.begin(), holds_.end(), from);
    if (it == holds_.end()) {
        return false;
    }
    *it = std::string(to);
    return true;
}

bool InputGate::Holds(std::string_view holder) const {
    return std::find(holds_.begin(), holds_.end(), holder) != holds_.end();
}

}  // namespace slotwise
