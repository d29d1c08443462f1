#include "core/Numbers.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace slotwise {

bool ParseFiniteNumber(std::string_view text, double& out) {
    // strtod reads the decimal forms wanted here (the program never changes the C locale) and
    // some more; those are refused before it runs: a sign other than '-', a blank, hexadecimal.
    if (text.empty() || text.find_first_of(" \t\n\v\f\r+xX") != std::string_view::npos) {
        return false;
    }
    const std::string copy(text);
    char* stop = nullptr;
    const double value = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size() || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace slotwise
