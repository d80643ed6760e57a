#include <gtest/gtest.h>

#include <string>

#include "tests/programs/expect.h"

namespace {

using testing_support::cp866;

const std::string prompt = cp866("введите строку\r\n");

struct LineCase {
    std::string input;
    std::string result;  // the rearranged line, without its line end
};

class Afront : public testing::TestWithParam<LineCase> {};

TEST_P(Afront, MovesEveryLatinSmallAToTheFront) {
    expect_run("afront", GetParam().input, prompt + GetParam().result + "\r\n" + closing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Afront,
    testing::Values(LineCase{"banana\r\n\r\n", "aaabnn"},
                    LineCase{"Abba\r\n\r\n", "aAbb"},
                    LineCase{"a b a\r\n\r\n", "aa b "},
                    LineCase{"xyz\r\n\r\n", "xyz"},
                    LineCase{"aaa\r\n\r\n", "aaa"},
                    LineCase{"ab\tac\r\n\r\n", "aab\tc"},
                    // Cyrillic "а" (160) is an ordinary character; a Latin
                    // "a" among Cyrillic letters still moves.
                    LineCase{cp866("мама\r\n\r\n"), cp866("мама")},
                    LineCase{cp866("мaма\r\n\r\n"), cp866("aмма")},
                    LineCase{"banana\n\n", "aaabnn"},
                    LineCase{"\r\n\r\n", ""},
                    LineCase{"", ""}));

// Lines are cut at 255 characters; the rest of the line is discarded.
INSTANTIATE_TEST_SUITE_P(
    LongLines, Afront,
    testing::Values(LineCase{std::string(254, 'b') + "a\r\n\r\n", "a" + std::string(254, 'b')},
                    // The "a" at 256 is cut off and does not move.
                    LineCase{std::string(255, 'b') + "a\r\n\r\n", std::string(255, 'b')},
                    LineCase{std::string(250, 'b') + std::string(10, 'a') +
                                 std::string(40, 'c') + "\r\n\r\n",
                             std::string(5, 'a') + std::string(250, 'b')}));

}  // namespace
