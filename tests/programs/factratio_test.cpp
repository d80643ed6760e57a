// (a! + b!) / c! with 16-bit factorials and sum; only the division is real.
#include <gtest/gtest.h>

#include <string>

#include "tests/programs/expect.h"

namespace {

using testing_support::cp866;

const std::string heading = cp866("введите a,b,c\r\n");

RunCase ratio(const char* input, const char* result_line) {
    return {"factratio", input, heading + result_line + "\r\n" + closing};
}

PROGRAM_RUNS(FactorialRatio, PrintsTheRatioWithFourDecimals);

INSTANTIATE_TEST_SUITE_P(
    Ratios, FactorialRatio,
    testing::Values(ratio("3 2 2\r\n\r\n", "  4.0000"),
                    ratio("5 5 5\r\n\r\n", "  2.0000"),
                    ratio("4 3 5\r\n\r\n", "  0.2500"),
                    ratio("1 1 3\r\n\r\n", "  0.3333"),
                    ratio("1 1 7\r\n\r\n", "  0.0004"),
                    // Every factorial of a number up to 0 is 1.
                    ratio("0 0 0\r\n\r\n", "  2.0000"),
                    ratio("-5 -3 -1\r\n\r\n", "  2.0000"),
                    // Wider than its field.
                    ratio("7 7 1\r\n\r\n", "10080.0000"),
                    // 10! + 10! = 24320 + 24320 wraps to -16896.
                    ratio("10 10 1\r\n\r\n", "-16896.0000"),
                    ratio("7 8 7\r\n\r\n", " -4.0032"),
                    // -32768 + -32768 wraps to 0.
                    ratio("17 17 16\r\n\r\n", "  0.0000"),
                    ratio("1 1 17\r\n\r\n", " -0.0001"),
                    // Halves round away from zero: -13312 / -32768 is 0.40625,
                    // (24320 + 5376) / -32768 is -0.90625.
                    ratio("13 18 16\r\n\r\n", "  0.4063"),
                    ratio("10 11 16\r\n\r\n", " -0.9063"),
                    // One statement: the numbers may stand on several lines.
                    ratio("3\r\n2\r\n2 99\r\n\r\n", "  4.0000"),
                    ratio("3\n2\n2\n\n", "  4.0000"),
                    // End of input: c is 0, 0! is 1.
                    ratio("3 2", "  8.0000")));

// a! + (-1)! over 1! is a! + 1: the wrapped factorial itself.
INSTANTIATE_TEST_SUITE_P(
    Factorials, FactorialRatio,
    testing::Values(ratio("0 -1 1\r\n\r\n", "  2.0000"),
                    ratio("1 -1 1\r\n\r\n", "  2.0000"),
                    ratio("2 -1 1\r\n\r\n", "  3.0000"),
                    ratio("3 -1 1\r\n\r\n", "  7.0000"),
                    ratio("4 -1 1\r\n\r\n", " 25.0000"),
                    ratio("5 -1 1\r\n\r\n", "121.0000"),
                    ratio("6 -1 1\r\n\r\n", "721.0000"),
                    ratio("7 -1 1\r\n\r\n", "5041.0000"),
                    ratio("8 -1 1\r\n\r\n", "-25215.0000"),
                    ratio("9 -1 1\r\n\r\n", "-30335.0000"),
                    ratio("10 -1 1\r\n\r\n", "24321.0000"),
                    ratio("11 -1 1\r\n\r\n", "5377.0000"),
                    ratio("12 -1 1\r\n\r\n", "-1023.0000"),
                    ratio("13 -1 1\r\n\r\n", "-13311.0000"),
                    ratio("14 -1 1\r\n\r\n", "10241.0000"),
                    ratio("15 -1 1\r\n\r\n", "22529.0000"),
                    ratio("16 -1 1\r\n\r\n", "-32767.0000"),
                    ratio("17 -1 1\r\n\r\n", "-32767.0000"),
                    ratio("18 -1 1\r\n\r\n", "  1.0000"),
                    // The counter runs up to 32767 without wrapping.
                    ratio("32767 -1 1\r\n\r\n", "  1.0000"),
                    ratio("-32768 -1 1\r\n\r\n", "  2.0000")));

// Nothing is written after the heading but the error line.
INSTANTIATE_TEST_SUITE_P(
    FactorialRatioStops, ProgramStops,
    testing::Values(
        // From 18 on the factorial is 0: a division by zero.
        StopCase{"factratio", "0 0 18\r\n\r\n", heading, 200, "    ratio = Real48(sum) / divisor;"},
        StopCase{"factratio", "3 2 32767\r\n\r\n", heading, 200, "    ratio = Real48(sum) / divisor;"},
        StopCase{"factratio", "x 2 2\r\n\r\n", heading, 106, "    a = read_integer();"},
        StopCase{"factratio", "3 2x 2\r\n\r\n", heading, 106, "    b = read_integer();"},
        StopCase{"factratio", "3 2\r\n$\r\n\r\n", heading, 106, "    c = read_integer();"}));

}  // namespace
