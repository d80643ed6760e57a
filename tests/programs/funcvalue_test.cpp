// y = (x + 7) / (x*x - 5*x + 6) in Real48 arithmetic, and the message where
// the denominator is exactly zero.
#include <gtest/gtest.h>

#include <string>

#include "tests/programs/expect.h"

namespace {

using testing_support::cp866;

const std::string prompt = cp866("значение x=");

struct ValueCase {
    const char* x;
    const char* result_line;
};

class FunctionValue : public testing::TestWithParam<ValueCase> {};

TEST_P(FunctionValue, PrintsYWithFourDecimalsOrNoValue) {
    expect_run("funcvalue", std::string(GetParam().x) + "\r\n\r\n",
               prompt + cp866(GetParam().result_line) + "\r\n" + closing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FunctionValue,
    testing::Values(ValueCase{"0", "y=  1.1667"},
                    ValueCase{"1", "y=  4.0000"},
                    ValueCase{"4", "y=  5.5000"},
                    ValueCase{"6", "y=  1.0833"},
                    ValueCase{"-1", "y=  0.5000"},
                    ValueCase{"10", "y=  0.3036"},
                    ValueCase{"100", "y=  0.0113"},
                    // The numerator is zero.
                    ValueCase{"-7", "y=  0.0000"},
                    // Exactly 8 characters: no blank in front.
                    ValueCase{"2.5", "y=-38.0000"},
                    ValueCase{"1.5", "y= 11.3333"},
                    ValueCase{"3.5", "y= 14.0000"},
                    // Close to a root the denominator cancels, and its digits
                    // show the order (x*x - 5*x) + 6: other orders print
                    // 89990.0025 or 89989.9993.
                    ValueCase{"1.9999", "y=89990.0058"},
                    ValueCase{"2.0000001", "y=-89999315.7010"},
                    ValueCase{"+4E0 rest", "y=  5.5000"},
                    // End of input: x is 0.
                    ValueCase{"", "y=  1.1667"}));

// Where the computed denominator is exactly zero, y is not computed.
INSTANTIATE_TEST_SUITE_P(
    NoValue, FunctionValue,
    testing::Values(ValueCase{"2", "значений нет"},
                    ValueCase{"3", "значений нет"},
                    ValueCase{"2.0", "значений нет"},
                    ValueCase{"30E-1", "значений нет"}));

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
