#include "core/Numbers.h"

#include <gtest/gtest.h>

#include <optional>

namespace slotwise {
namespace {

// What script waits and the test network's fill rates accept: one plain decimal number and
// nothing around it.
TEST(NumbersTest, ReadsExactlyOneFiniteDecimalNumber) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"0", 0.0},
        {"12", 12.0},
        {"-0.25", -0.25},
        {".5", 0.5},
        {"1e-3", 0.001},
        {"2.5E2", 250.0},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+1", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5s", std::nullopt},
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double out = 7.0;
        EXPECT_EQ(ParseFiniteNumber(c.text, out), c.value.has_value());
        EXPECT_DOUBLE_EQ(out, c.value.value_or(7.0));
    }
}

}  // namespace
}  // namespace slotwise
