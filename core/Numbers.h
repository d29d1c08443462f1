#pragma once

#include <string_view>

namespace slotwise {

// Reads text that is exactly one finite decimal number ("12", "-0.25", "1e-3", ".5"): no
// blanks, no '+', no hexadecimal, no "inf" or "nan". False (out unchanged) otherwise. The same
// on every platform, including standard libraries whose from_chars reads no floating point.
bool ParseFiniteNumber(std::string_view text, double& out);

}  // namespace slotwise
