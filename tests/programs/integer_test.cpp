// The course's Integer in a running exercise: 16-bit results wherever an
// expression stands, and div and mod by zero stopping their own statement.
#include <gtest/gtest.h>

#include <string>

#include "tests/programs/expect.h"

namespace {

RunCase computes(const char* input, const char* output) { return {INTEGER_EXERCISE, input, output}; }

PROGRAM_RUNS(IntegerExercise, ComputesIn16Bits);

INSTANTIATE_TEST_SUITE_P(
    Expressions, IntegerExercise,
    testing::Values(
        // 300 * 300 is 90000, whose low 16 bits are 24464: in the argument,
        // the condition and the loop bound alike.
        computes("300 7 7\n", "24464\r\nat most 30000\r\n24\r\n42\r\n6\r\n"),
        computes("181 2 -2\n", "32761\r\nover 30000\r\n32\r\n90\r\n1\r\n"),
        // 256 * 256 is 65536, 0 in 16 bits.
        computes("256 1 1\n", "0\r\nat most 30000\r\n0\r\n256\r\n0\r\n"),
        // Truncated toward zero, the remainder with the dividend's sign;
        // -32768 div -1 wraps to -32768.
        computes("-7 2 -2\n", "49\r\nat most 30000\r\n0\r\n-3\r\n-1\r\n"),
        computes("-32768 -1 -1\n", "0\r\nat most 30000\r\n0\r\n-32768\r\n0\r\n")));

const std::string before_division = "24464\r\nat most 30000\r\n24\r\n";

INSTANTIATE_TEST_SUITE_P(
    IntegerExerciseStops, ProgramStops,
    testing::Values(
        StopCase{INTEGER_EXERCISE, "300 0 7\n", before_division, 200, "    write_integer(a / b);"},
        StopCase{INTEGER_EXERCISE, "300 7 0\n", before_division + "42\r\n", 200, "    write_integer(a % c);"},
        StopCase{INTEGER_EXERCISE, "0 0 0\n", "0\r\nat most 30000\r\n0\r\n", 200, "    write_integer(a / b);"}));

}  // namespace
