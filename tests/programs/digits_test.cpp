#include <gtest/gtest.h>

#include <string>

#include "tests/programs/expect.h"

namespace {

using testing_support::cp866;

const std::string prompt = cp866("введите натуральное число ");

struct DigitsCase {
    const char* input;
    const char* result_line;
};

class Digits : public testing::TestWithParam<DigitsCase> {};

TEST_P(Digits, CountsTheCharactersOfTheNumbersText) {
    expect_run("digits", GetParam().input,
               prompt + cp866(GetParam().result_line) + "\r\n" + closing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Digits,
    testing::Values(DigitsCase{"12345\r\n\r\n", "в числе12345 количество  цифр 5"},
                    DigitsCase{"12345\n\n", "в числе12345 количество  цифр 5"},
                    DigitsCase{"7\r\n", "в числе7 количество  цифр 1"},
                    DigitsCase{"0\r\n", "в числе0 количество  цифр 1"},
                    DigitsCase{"-12\r\n", "в числе-12 количество  цифр 3"},
                    DigitsCase{"-32768\r\n", "в числе-32768 количество  цифр 6"},
                    DigitsCase{"40000\r\n", "в числе-25536 количество  цифр 6"},
                    DigitsCase{"  0042 xyz\r\n\r\n", "в числе42 количество  цифр 2"},
                    DigitsCase{"\r\n\r\n305\r\n", "в числе305 количество  цифр 3"},
                    DigitsCase{"", "в числе0 количество  цифр 1"}));

// A bad number stops with the reading statement's location.
INSTANTIATE_TEST_SUITE_P(DigitsBadNumber, ProgramStops,
                         testing::Values(StopCase{"digits", "12a\r\n", prompt, 106,
                                                  "    number = read_integer();"}));

TEST(DigitsErrors, FullOutputStopsWithTheSystemsErrorNumber) {
    testing_support::ProcessOptions options;
    options.input = "5\r\n\r\n";
    options.output_path = "/dev/full";
    const auto result = testing_support::run_program("digits", options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 28);  // ENOSPC
}

}  // namespace
