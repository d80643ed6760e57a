// The three mean programs side by side: one computation, three ways to ask
// for the numbers, three labels and fields for the mean.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/programs/expect.h"

namespace {

using testing_support::cp866;

const std::string first_prompt = cp866("введите первое число  ");
const std::string second_prompt = cp866("введите второе число  ");
const std::string third_prompt = cp866("введите третье число  ");
const std::string all_prompts = first_prompt + second_prompt + third_prompt;
// Both letters i of the heading, like c and p of "cp. ариф. = ", are Latin.
const std::string heading = cp866(" Деректердi енгiзу \r\n");

// What a program writes before its result line when every number is read.
std::string asking(const std::string& program) {
    return program == "mean3c" ? heading : all_prompts;
}

RunCase mean(const char* program, const std::string& input, const char* result_line) {
    return {program, input, asking(program) + cp866(result_line) + "\r\n" + closing};
}

// One row, three programs on the same numbers.
struct MeanCase {
    const char* a;
    const char* b;
    const char* c;
    const char* mean3a_line;
    const char* mean3b_line;
    const char* mean3c_line;
};

// mean3a and mean3b get each number on a line of its own, mean3c all on one.
std::vector<RunCase> side_by_side(std::initializer_list<MeanCase> rows) {
    std::vector<RunCase> runs;
    for (const MeanCase& m : rows) {
        const std::string a = m.a, b = m.b, c = m.c;
        const std::string one_per_line = a + "\r\n" + b + "\r\n" + c + "\r\n\r\n";
        runs.push_back(mean("mean3a", one_per_line, m.mean3a_line));
        runs.push_back(mean("mean3b", one_per_line, m.mean3b_line));
        runs.push_back(mean("mean3c", a + " " + b + " " + c + "\r\n\r\n", m.mean3c_line));
    }
    return runs;
}

PROGRAM_RUNS(MeanOfThree, PrintsTheMeanOfTheWrappedSum);

INSTANTIATE_TEST_SUITE_P(
    Means, MeanOfThree,
    testing::ValuesIn(side_by_side({
        MeanCase{"1", "2", "4", "cp. ариф. =  2.33", "S=   2.3333", " s=  2.3333"},
        MeanCase{"1", "2", "3", "cp. ариф. =  2.00", "S=   2.0000", " s=  2.0000"},
        MeanCase{"0", "0", "0", "cp. ариф. =  0.00", "S=   0.0000", " s=  0.0000"},
        MeanCase{"-1", "-1", "0", "cp. ариф. = -0.67", "S=  -0.6667", " s= -0.6667"},
        // 60000 wraps to -5536; the mean is wider than its field.
        MeanCase{"20000", "20000", "20000", "cp. ариф. = -1845.33", "S= -1845.3333",
                 " s=-1845.3333"},
        // -32769 wraps to 32767.
        MeanCase{"-32768", "-1", "0", "cp. ариф. = 10922.33", "S= 10922.3333", " s=10922.3333"},
        // 32768 wraps to -32768.
        MeanCase{"32767", "1", "0", "cp. ариф. = -10922.67", "S= -10922.6667",
                 " s=-10922.6667"},
        // Each number is read as its low 16 bits: 40000 is -25536.
        MeanCase{"40000", "0", "0", "cp. ариф. = -8512.00", "S= -8512.0000", " s=-8512.0000"}})));

PROGRAM_RUNS(MeanReading, TakesTheNumbersAsTheProgramAsksForThem);

INSTANTIATE_TEST_SUITE_P(
    LinesAndItems, MeanReading,
    testing::Values(
        // A prompt takes the first number of its line and discards the rest.
        mean("mean3a", "1 2 4\r\n2\r\n4\r\n\r\n", "cp. ариф. =  2.33"),
        mean("mean3b", "1 9 9\r\n2 9\r\n4 9\r\n\r\n", "S=   2.3333"),
        // So "1 2 4" at the first prompt leaves nothing for the other two.
        mean("mean3a", "1 2 4\r\n", "cp. ариф. =  0.33"),
        // Blank lines and blanks before a number are passed over.
        mean("mean3b", "\r\n  1\r\n\r\n2\r\n 4 \r\n\r\n", "S=   2.3333"),
        mean("mean3b", "1\n2\n4\n\n", "S=   2.3333"),
        // One statement: the numbers may stand on several lines.
        mean("mean3c", "1\r\n2\r\n4\r\n\r\n", " s=  2.3333"),
        mean("mean3c", "1 2\r\n4 9 9\r\n\r\n", " s=  2.3333"),
        // End of input: the missing numbers are 0.
        mean("mean3c", "7", " s=  2.3333"),
        mean("mean3b", "", "S=   0.0000")));

// A bad number stops right after its read: no later prompt, no result.
INSTANTIATE_TEST_SUITE_P(
    MeanBadNumbers, ProgramStops,
    testing::Values(
        StopCase{"mean3a", "abc\r\n", first_prompt, 106, "    a = read_integer();"},
        StopCase{"mean3a", "1\r\nx\r\n4\r\n\r\n", first_prompt + second_prompt, 106,
                 "    b = read_integer();"},
        StopCase{"mean3b", "1\r\n2\r\n4.5\r\n\r\n", all_prompts, 106, "    c = read_integer();"},
        StopCase{"mean3c", "1 x 4\r\n\r\n", heading, 106, "    b = read_integer();"},
        StopCase{"mean3c", "1 2 +\r\n\r\n", heading, 106, "    c = read_integer();"}));

}  // namespace
