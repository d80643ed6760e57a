// The twins sumsqa (loop test before each pass) and sumsqb (after each pass)
// side by side: the same sums for n >= 1, apart below.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/programs/expect.h"

namespace {

using testing_support::cp866;

const std::string prompt_a = "n ";
const std::string prompt_b = "n=";

// One row, both twins on the same input.
struct SumCase {
    const char* input;
    const char* sumsqa_line;
    const char* sumsqb_line;
};

std::vector<RunCase> twins(std::initializer_list<SumCase> rows) {
    std::vector<RunCase> runs;
    for (const SumCase& c : rows) {
        runs.push_back({"sumsqa", c.input, prompt_a + c.sumsqa_line + "\r\n" + closing});
        runs.push_back({"sumsqb", c.input, prompt_b + c.sumsqb_line + "\r\n" + closing});
    }
    return runs;
}

PROGRAM_RUNS(SumOfSquares, PrintsTheSumModulo65536);

INSTANTIATE_TEST_SUITE_P(
    Sums, SumOfSquares,
    testing::ValuesIn(twins({SumCase{"3\r\n\r\n", "s=14", "s=14"},
                    SumCase{"10\r\n\r\n", "s=385", "s=385"},
                    SumCase{"45\r\n\r\n", "s=31395", "s=31395"},
                    SumCase{"1\r\n\r\n", "s=1", "s=1"},
                    // The sum wraps: 46 gives 33511, which is -32025.
                    SumCase{"46\r\n\r\n", "s=-32025", "s=-32025"},
                    SumCase{"100\r\n\r\n", "s=10670", "s=10670"},
                    SumCase{"1000\r\n\r\n", "s=-6884", "s=-6884"},
                    SumCase{"32766\r\n\r\n", "s=-16385", "s=-16385"},
                    // The loop ends after 32767 passes, not wrapping the counter.
                    SumCase{"32767\r\n\r\n", "s=-16384", "s=-16384"},
                    // Below 1: no pass before the test, one pass without it.
                    SumCase{"0\r\n\r\n", "s=0", "s=1"},
                    SumCase{"-5\r\n\r\n", "s=0", "s=1"},
                    SumCase{"-32768\r\n\r\n", "s=0", "s=1"},
                    SumCase{"65535\r\n\r\n", "s=0", "s=1"},
                    SumCase{"\r\n 3 4 5\n\n", "s=14", "s=14"},
                    SumCase{"", "s=0", "s=1"}})));

// A bad number stops before the sum, at the reading statement.
INSTANTIATE_TEST_SUITE_P(
    SumOfSquaresBadNumber, ProgramStops,
    testing::Values(StopCase{"sumsqa", "3a\r\n\r\n", prompt_a, 106, "    n = console::read_integer();"},
                    StopCase{"sumsqb", "3a\r\n\r\n", prompt_b, 106, "    n = console::read_integer();"}));

}  // namespace
