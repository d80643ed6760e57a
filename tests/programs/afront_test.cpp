#include <gtest/gtest.h>

#include <string>

#include "tests/programs/expect.h"

namespace {

using testing_support::cp866;

const std::string prompt = cp866("введите строку\r\n");

// `result`: the rearranged line, without its line end.
RunCase afront(const std::string& input, const std::string& result) {
    return {"afront", input, prompt + result + "\r\n" + closing};
}

PROGRAM_RUNS(Afront, MovesEveryLatinSmallAToTheFront);

INSTANTIATE_TEST_SUITE_P(
    Lines, Afront,
    testing::Values(afront("banana\r\n\r\n", "aaabnn"),
                    afront("Abba\r\n\r\n", "aAbb"),
                    afront("a b a\r\n\r\n", "aa b "),
                    afront("xyz\r\n\r\n", "xyz"),
                    afront("aaa\r\n\r\n", "aaa"),
                    afront("ab\tac\r\n\r\n", "aab\tc"),
                    // Cyrillic "а" (160) is an ordinary character; a Latin
                    // "a" among Cyrillic letters still moves.
                    afront(cp866("мама\r\n\r\n"), cp866("мама")),
                    afront(cp866("мaма\r\n\r\n"), cp866("aмма")),
                    afront("banana\n\n", "aaabnn"),
                    afront("\r\n\r\n", ""),
                    afront("", "")));

// Lines are cut at 255 characters; the rest of the line is discarded.
INSTANTIATE_TEST_SUITE_P(
    LongLines, Afront,
    testing::Values(afront(std::string(254, 'b') + "a\r\n\r\n", "a" + std::string(254, 'b')),
                    // The "a" at 256 is cut off and does not move.
                    afront(std::string(255, 'b') + "a\r\n\r\n", std::string(255, 'b')),
                    afront(std::string(250, 'b') + std::string(10, 'a') + std::string(40, 'c') +
                               "\r\n\r\n",
                           std::string(5, 'a') + std::string(250, 'b'))));

}  // namespace
