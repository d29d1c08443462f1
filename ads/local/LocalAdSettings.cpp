/*
 * Picks the test network's switches out of the command line, checks their values and writes them
 * into the settings. Everything else is kept in its order for the engine's own parser.
 */
#include "ads/local/LocalAdSettings.h"

#include "core/Numbers.h"

namespace slotwise {

namespace {

bool ParseFill(const std::string& text, double& out) {
    double value = 0.0;
    // Leaves out untouched on failure, so a bad value does not disturb the fill rate. Both ends, 0
    // and 1, are accepted.
    if (!ParseFiniteNumber(text, value) || value < 0.0 || value > 1.0) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

std::string TakeLocalAdSwitches(std::vector<std::string>& args, LocalAdSettings& settings) {
    std::vector<std::string> rest;
    rest.reserve(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg;
        std::string value;
        bool hasValue = false;
        if (const size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        if (name != "--ads" && name != "--ad-fill" && name != "--ad-fail") {
            rest.push_back(arg);
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= args.size()) {
                return name + ": a value is missing";
            }
            // The value may be joined or separate: --ad-fill=0.5 is one argument, --ad-fill 0.5 is
            // two, and the extra step skips the second.
            value = args[++i];
        }
        if (name == "--ads") {
            if (value != "none") {
                return "--ads: expected 'none', got '" + value + "'";
            }
            settings.answers = false;
        } else if (name == "--ad-fill") {
            if (!ParseFill(value, settings.fillRate)) {
                return "--ad-fill: expected a number from 0 to 1, got '" + value + "'";
            }
        } else if (value == "show") {
            settings.failure = LocalAdSettings::Failure::Show;
        } else if (value == "load") {
            settings.failure = LocalAdSettings::Failure::Load;
        } else {
            return "--ad-fail: expected 'show' or 'load', got '" + value + "'";
        }
    }
    // Replaced only when every switch was well formed; after an error the caller still has the
    // full list.
    args = std::move(rest);
    return {};
}

std::string LocalAdSwitchesHelp() {
    return "Test ads (the built-in test network):\n"
           "  --ads none              no ad network answers\n"
           "  --ad-fill F             chance from 0 to 1 that an ad load fills (default 1)\n"
           "  --ad-fail show|load     every ad show, or every ad load, fails\n";
}

}  // namespace slotwise
