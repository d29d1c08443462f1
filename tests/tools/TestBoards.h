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

// Solved with "single slot" alone.
inline const char* const SINGLE_SLOT_BOARD =
    "4,4\n"
    "1_0,2_1,3_0,4_0\n"
    "5_0,-_0,-_0,6_0\n"
    "7_0,-_0,-_0,8_0\n"
    "9_0,0_0,1_0,-_0\n";

// Needs "single answer": every length is shared and only the slot view pins an answer.
inline const char* const SINGLE_ANSWER_BOARD =
    "5,5\n"
    "9_0,1_0,9_0,6_0,6_0\n"
    "-_0,1_0,1_0,1_0,1_0\n"
    "-_0,-_0,-_0,7_0,9_1\n"
    "-_0,6_1,1_0,1_0,1_0\n"
    "6_0,1_0,6_0,7_0,7_0\n";

// Needs a "crossing check".
inline const char* const CROSSING_CHECK_BOARD =
    "5,5\n"
    "3_0,2_0,2_0,3_0,0_0\n"
    "-_0,5_0,6_0,2_0,-_0\n"
    "3_0,2_0,2_0,2_0,0_0\n"
    "-_0,5_0,6_0,0_0,-_0\n"
    "3_0,2_0,3_0,0_0,0_0\n";

// Needs a lookahead: only a trial followed by forced placements rules answers out.
inline const char* const LOOKAHEAD_BOARD =
    "5,5\n"
    "-_0,0_0,0_0,0_0,-_0\n"
    "0_0,9_0,9_0,9_0,9_0\n"
    "0_0,9_0,9_0,9_1,9_0\n"
    "0_0,3_0,3_0,3_0,9_0\n"
    "-_0,0_0,9_0,3_0,-_0\n";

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
