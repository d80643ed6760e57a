/*
 * Checks that the order3 program writes three 16-bit numbers in ascending order, whatever order,
 * spacing or line breaks they come in. Piped runs share one helper that builds the full expected
 * output; bad numbers go through the stop table, and a last test types at a terminal.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/programs/expect.h"

namespace {

using testing_support::cp866;

const std::string prompt = cp866("значение  a, b, c\r\n");

// Two line ends follow the numbers: one ends their line, the other is the empty line before the
// closing text.
RunCase order3(const char* input, const char* ordered) {
    return {"order3", input, prompt + ordered + "\r\n\r\n" + closing};
}

PROGRAM_RUNS(Order3, PrintsAscendingThenAnEmptyLine);

// Each arrangement takes another branch of the comparisons.
INSTANTIATE_TEST_SUITE_P(SixOrders, Order3,
                         testing::Values(order3("1 2 3\r\n\r\n", "1 2 3"),
                                         order3("1 3 2\r\n\r\n", "1 2 3"),
                                         order3("2 3 1\r\n\r\n", "1 2 3"),
                                         order3("3 1 2\r\n\r\n", "1 2 3"),
                                         order3("2 1 3\r\n\r\n", "1 2 3"),
                                         order3("3 2 1\r\n\r\n", "1 2 3")));

// Each pair of equal numbers appears in all three arrangements, and both copies must be kept. The
// 16-bit extremes need a true comparison: -32768 - 32767 is -65535, which wraps to 1 and would
// look positive.
INSTANTIATE_TEST_SUITE_P(
    Values, Order3,
    testing::Values(order3("5 5 1\r\n\r\n", "1 5 5"), order3("5 1 5\r\n\r\n", "1 5 5"),
                    order3("1 5 5\r\n\r\n", "1 5 5"), order3("1 1 5\r\n\r\n", "1 1 5"),
                    order3("1 5 1\r\n\r\n", "1 1 5"), order3("5 1 1\r\n\r\n", "1 1 5"),
                    order3("7 7 7\r\n\r\n", "7 7 7"),
                    order3("-1 0 -5\r\n\r\n", "-5 -1 0"),
                    order3("-32768 32767 0\r\n\r\n", "-32768 0 32767"),
                    // Read as its low 16 bits, 40000 is -25536.
                    order3("40000 0 -1\r\n\r\n", "-25536 -1 0")));

// Whatever follows the third number is not read, so even the x after 99 causes no stop. A missing
// number is sorted like the others: "3 1" gives 0 1 3, with the 0 in front.
INSTANTIATE_TEST_SUITE_P(
    Lines, Order3,
    testing::Values(order3("3\r\n1\r\n2\r\n\r\n", "1 2 3"),
                    order3("3 1\r\n2\r\n\r\n", "1 2 3"),
                    order3("\r\n 3\n1 2\n\n", "1 2 3"),
                    order3("3 1 2 99 x\r\n\r\n", "1 2 3"),
                    // End of input: what is missing is 0.
                    order3("3 1", "0 1 3"),
                    order3("", "0 0 0")));

// A bad number stops at its own reading statement.
INSTANTIATE_TEST_SUITE_P(
    Order3BadNumbers, ProgramStops,
    testing::Values(StopCase{"order3", "x 2 3\r\n\r\n", prompt, 106, "    a = read_integer();"},
                    StopCase{"order3", "1 2x 3\r\n\r\n", prompt, 106, "    b = read_integer();"},
                    StopCase{"order3", "1\r\n2\r\n$\r\n\r\n", prompt, 106, "    c = read_integer();"}));

TEST(Order3Terminal, BadSecondNumberEndsWithoutWaitingForTheThird) {
    // The 1 is accepted and the x stops the run, though only one line was typed. The prompt is
    // matched without its line end.
    expect_terminal_end("order3", "значение  a, b, c", "1 x\r", 106);
}

}  // namespace
