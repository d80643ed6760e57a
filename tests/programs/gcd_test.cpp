/*
 * Runs the gcd program on piped input and compares every byte it writes with the expected text,
 * then covers its stops on bad numbers and one run on a terminal. The tables of normal runs go
 * through one helper, which frames a result line with the prompt and the closing line. The stop
 * cases use the same prompt as all that may precede the error line. The result line repeats both
 * numbers as the program read them, so a row also shows how its input was taken.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/programs/expect.h"

namespace {

using testing_support::cp866;

// No line end here: piped input is not echoed, so the result line follows directly on the prompt's
// own line in the expected bytes.
const std::string prompt = cp866("введите два натуральных числа ");

// The input is passed on unchanged, so each row spells out its own line ends and the last Enter;
// the exit code stays at its default, 0.
RunCase gcd(const char* input, const char* result_line) {
    return {"gcd", input, prompt + cp866(result_line) + "\r\n" + closing};
}

PROGRAM_RUNS(Gcd, NamesBothNumbersAndTheirDivisor);

// The first rows give 12 and 8 on one line, on two, and among blank lines with bare LFs; the
// result must not change. A third number, 99, is ignored. 32767 is the largest signed 16-bit
// value, tried on either side. 30000 is 5 * 6000 and 18000 is 3 * 6000, hence 6000.
INSTANTIATE_TEST_SUITE_P(
    NaturalNumbers, Gcd,
    testing::Values(gcd("12 8\r\n\r\n", "нод чисел 12 и 8 равен 4"),
                    gcd("12\r\n8\r\n\r\n", "нод чисел 12 и 8 равен 4"),
                    gcd("\r\n12\r\n\r\n  8\n\n", "нод чисел 12 и 8 равен 4"),
                    gcd("8 12 99\r\n\r\n", "нод чисел 8 и 12 равен 4"),
                    gcd("7 7\r\n\r\n", "нод чисел 7 и 7 равен 7"),
                    gcd("17 5\r\n\r\n", "нод чисел 17 и 5 равен 1"),
                    gcd("32767 1\r\n\r\n", "нод чисел 32767 и 1 равен 1"),
                    gcd("1 32767\r\n\r\n", "нод чисел 1 и 32767 равен 1"),
                    gcd("32767 32767\r\n\r\n", "нод чисел 32767 и 32767 равен 32767"),
                    gcd("30000 18000\r\n\r\n", "нод чисел 30000 и 18000 равен 6000")));

// Equal numbers are their own result, whatever their value.
INSTANTIATE_TEST_SUITE_P(
    EqualNumbers, Gcd,
    testing::Values(gcd("0 0\r\n\r\n", "нод чисел 0 и 0 равен 0"),
                    gcd("-4 -4\r\n\r\n", "нод чисел -4 и -4 равен -4"),
                    gcd("-32768 -32768\r\n\r\n",
                        "нод чисел -32768 и -32768 равен -32768"),
                    // Read as its low 16 bits, 65536 is 0.
                    gcd("65536 0\r\n\r\n", "нод чисел 0 и 0 равен 0"),
                    // End of input: both numbers are 0.
                    gcd("", "нод чисел 0 и 0 равен 0")));

// Different numbers past the natural ones: the divisor of the magnitudes.
INSTANTIATE_TEST_SUITE_P(
    ZeroOrNegative, Gcd,
    testing::Values(gcd("0 5\r\n\r\n", "нод чисел 0 и 5 равен 5"),
                    gcd("5 0\r\n\r\n", "нод чисел 5 и 0 равен 5"),
                    gcd("0 -7\r\n\r\n", "нод чисел 0 и -7 равен 7"),
                    gcd("-4 6\r\n\r\n", "нод чисел -4 и 6 равен 2"),
                    gcd("6 -4\r\n\r\n", "нод чисел 6 и -4 равен 2"),
                    gcd("-4 -6\r\n\r\n", "нод чисел -4 и -6 равен 2"),
                    gcd("-4 4\r\n\r\n", "нод чисел -4 и 4 равен 4"),
                    gcd("-32768 0\r\n\r\n", "нод чисел -32768 и 0 равен 32768"),
                    gcd("0 -32768\r\n\r\n", "нод чисел 0 и -32768 равен 32768"),
                    gcd("-32768 32767\r\n\r\n", "нод чисел -32768 и 32767 равен 1"),
                    gcd("-32768 1024\r\n\r\n", "нод чисел -32768 и 1024 равен 1024"),
                    // End of input after the first number: the second is 0.
                    gcd("12", "нод чисел 12 и 0 равен 12")));

// A bad number stops at its own reading statement.
INSTANTIATE_TEST_SUITE_P(
    GcdBadNumbers, ProgramStops,
    testing::Values(StopCase{"gcd", "abc 8\r\n\r\n", prompt, 106, "    a = read_integer();"},
                    StopCase{"gcd", "abc\r\n8\r\n\r\n", prompt, 106, "    a = read_integer();"},
                    StopCase{"gcd", "12 8x\r\n\r\n", prompt, 106, "    b = read_integer();"},
                    StopCase{"gcd", "12\r\n+\r\n\r\n", prompt, 106, "    b = read_integer();"}));

TEST(GcdTerminal, BadFirstNumberEndsWithoutWaitingForTheSecond) {
    // The prompt is written out again because this helper takes UTF-8, while the constant above
    // holds cp866 bytes. Enter is a lone CR here, and the exit code is the error number.
    expect_terminal_end("gcd", "введите два натуральных числа ", "abc\r", 106);
}

}  // namespace
