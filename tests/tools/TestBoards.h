#pragma once

#include <cctype>
#include <string>

#include "tools/Board.h"

namespace slotwise::test {

// The board of a level text that the reader accepts.
inline Board BoardFromText(const std::string& text) {
    const LevelParse parse = ParseLevelText("test", text);
    return parse.Ok() ? BoardFromLevel(*parse.level) : Board();
}

// Solved with "single answer" alone.
inline const char* const SINGLE_ANSWER_BOARD =
    "4,4\n"
    "1_0,2_1,3_0,4_0\n"
    "5_0,-_0,-_0,6_0\n"
    "7_0,-_0,-_0,8_0\n"
    "9_0,0_0,1_0,-_0\n";

// Needs "single slot": at one point no slot takes a single answer, but an answer fits one slot.
inline const char* const SINGLE_SLOT_BOARD =
    "5,5\n"
    "-_0,-_0,-_0,9_0,-_0\n"
    "-_0,-_0,-_0,0_0,7_0\n"
    "-_0,-_0,9_0,0_1,7_0\n"
    "7_0,9_0,9_0,-_0,9_0\n"
    "-_0,9_1,4_0,9_0,-_0\n";

// Needs a "crossing check".
inline const char* const CROSSING_CHECK_BOARD =
    "5,5\n"
    "3_0,2_0,2_0,3_0,0_0\n"
    "-_0,5_0,6_0,2_0,-_0\n"
    "3_0,2_0,2_0,2_0,0_0\n"
    "-_0,5_0,6_0,0_0,-_0\n"
    "3_0,2_0,3_0,0_0,0_0\n";

// Needs a "crossing group": only the slots crossing a trial answer, taken together, rule it out.
inline const char* const CROSSING_GROUP_BOARD =
    "5,5\n"
    "-_0,-_0,9_0,9_0,0_0\n"
    "-_0,-_0,5_0,0_0,0_0\n"
    "5_0,0_0,9_0,-_0,-_0\n"
    "5_1,5_0,-_0,-_0,-_0\n"
    "0_0,0_0,-_0,-_0,-_0\n";

// Needs a "short trial": a placement and a few singles after it run into a contradiction.
inline const char* const SHORT_TRIAL_BOARD =
    "5,5\n"
    "-_0,-_0,2_0,9_0,9_0\n"
    "-_0,-_0,-_0,-_0,7_0\n"
    "2_0,-_0,2_0,7_0,2_0\n"
    "9_0,-_0,9_1,-_0,-_0\n"
    "9_0,2_0,9_0,-_0,-_0\n";

// Needs a "deep chain": only a longer chain, with crossing checks on the way, finds the fault.
inline const char* const DEEP_CHAIN_BOARD =
    "6,6\n"
    "9_0,5_0,4_0,4_0,-_0,-_0\n"
    "-_0,-_0,9_0,4_0,4_0,-_0\n"
    "4_0,9_0,5_0,-_0,5_0,-_0\n"
    "-_0,9_0,-_0,5_0,9_1,4_0\n"
    "-_0,9_0,5_0,5_0,-_0,-_0\n"
    "-_0,-_0,9_0,4_0,9_0,9_0\n";

// Full 3x3: the rows and the columns are the same multiset of answers, so the transposed grid
// is a second solution unless a reveal tells them apart.
inline const char* const TRANSPOSE_BOARD =
    "3,3\n"
    "1_0,2_0,3_0\n"
    "4_0,5_0,6_0\n"
    "7_0,8_0,9_0\n";

// A table case's name as a test name: letters and digits only, words joined by "_".
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        std::string out;
        for (const char* p = info.param.name; *p != '\0'; ++p) {
            const unsigned char ch = static_cast<unsigned char>(*p);
            out += std::isalnum(ch) ? static_cast<char>(ch) : '_';
        }
        return out;
    }
};

}  // namespace slotwise::test
