// y = (x + 7) / (x*x - 5*x + 6) in Real48 arithmetic, and the message where
// the denominator is exactly zero.
#include <gtest/gtest.h>

#include <string>

#include "tests/programs/expect.h"

namespace {

using testing_support::cp866;

const std::string prompt = cp866("значение x=");

// x typed on its line, and Enter at the closing line.
RunCase value_at(const char* x, const char* result_line) {
    return {"funcvalue", std::string(x) + "\r\n\r\n", prompt + cp866(result_line) + "\r\n" + closing};
}

PROGRAM_RUNS(FunctionValue, PrintsYWithFourDecimalsOrNoValue);

INSTANTIATE_TEST_SUITE_P(
    Values, FunctionValue,
    testing::Values(value_at("0", "y=  1.1667"),
                    value_at("1", "y=  4.0000"),
                    value_at("4", "y=  5.5000"),
                    value_at("6", "y=  1.0833"),
                    value_at("-1", "y=  0.5000"),
                    value_at("10", "y=  0.3036"),
                    value_at("100", "y=  0.0113"),
                    // The numerator is zero.
                    value_at("-7", "y=  0.0000"),
                    // Exactly 8 characters: no blank in front.
                    value_at("2.5", "y=-38.0000"),
                    value_at("1.5", "y= 11.3333"),
                    value_at("3.5", "y= 14.0000"),
                    // Close to a root the denominator cancels, and its digits
                    // show the order (x*x - 5*x) + 6: other orders print
                    // 89990.0025 or 89989.9993.
                    value_at("1.9999", "y=89990.0058"),
                    value_at("2.0000001", "y=-89999315.7010"),
                    value_at("+4E0 rest", "y=  5.5000"),
                    // End of input: x is 0.
                    value_at("", "y=  1.1667")));

// Where the computed denominator is exactly zero, y is not computed.
INSTANTIATE_TEST_SUITE_P(
    NoValue, FunctionValue,
    testing::Values(value_at("2", "значений нет"),
                    value_at("3", "значений нет"),
                    value_at("2.0", "значений нет"),
                    value_at("30E-1", "значений нет")));

// Nothing after the prompt but the error line.
INSTANTIATE_TEST_SUITE_P(
    FunctionValueStops, ProgramStops,
    testing::Values(StopCase{"funcvalue", "2,5\r\n\r\n", prompt, 106, "    x = read_real();"},
                    StopCase{"funcvalue", "abc\r\n\r\n", prompt, 106, "    x = read_real();"},
                    StopCase{"funcvalue", "1E64\r\n\r\n", prompt, 106, "    x = read_real();"},
                    // x * x is too large.
                    StopCase{"funcvalue", "1E20\r\n\r\n", prompt, 205,
                             "    denominator = (x * x - 5.0_r * x) + 6.0_r;"},
                    StopCase{"funcvalue", "-2E19\r\n\r\n", prompt, 205,
                             "    denominator = (x * x - 5.0_r * x) + 6.0_r;"}));

}  // namespace
