/*
 * Runs the digits program on piped input and compares all it writes, in code page 866, with the
 * prompt, one result line and the closing text. Further cases check where a bad number stops it
 * and what a failed write does to its exit code.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/programs/expect.h"

namespace {

using testing_support::cp866;

const std::string prompt = cp866("введите натуральное число ");

RunCase digits(const char* input, const char* result_line) {
    return {"digits", input, prompt + cp866(result_line) + "\r\n" + closing};
}

PROGRAM_RUNS(Digits, CountsTheCharactersOfTheNumbersText);

// The sign counts as a character, while leading blanks and zeros do not. 40000 wraps to 40000 -
// 65536 = -25536, six characters. Empty lines are skipped before the number, and an input without
// any number reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Examples, Digits,
    testing::Values(digits("12345\r\n\r\n", "в числе12345 количество  цифр 5"),
                    digits("12345\n\n", "в числе12345 количество  цифр 5"),
                    digits("7\r\n", "в числе7 количество  цифр 1"),
                    digits("0\r\n", "в числе0 количество  цифр 1"),
                    digits("-12\r\n", "в числе-12 количество  цифр 3"),
                    digits("-32768\r\n", "в числе-32768 количество  цифр 6"),
                    digits("40000\r\n", "в числе-25536 количество  цифр 6"),
                    digits("  0042 xyz\r\n\r\n", "в числе42 количество  цифр 2"),
                    digits("\r\n\r\n305\r\n", "в числе305 количество  цифр 3"),
                    digits("", "в числе0 количество  цифр 1")));

// A bad number stops with the reading statement's location.
INSTANTIATE_TEST_SUITE_P(DigitsBadNumber, ProgramStops,
                         testing::Values(StopCase{"digits", "12a\r\n", prompt, 106,
                                                  "    number = read_integer();"}));

TEST(DigitsErrors, FullOutputStopsWithTheSystemsErrorNumber) {
    testing_support::ProcessOptions options;
    // Valid input for a whole run, so only the failing write can end the program with an error.
    options.input = "5\r\n\r\n";
    options.output_path = "/dev/full";
    const auto result = testing_support::run_program("digits", options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 28);  // ENOSPC
}

}  // namespace
