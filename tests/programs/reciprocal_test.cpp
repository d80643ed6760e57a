// 1/x after a yes-or-no question that only a Latin capital N answers with no.
#include <gtest/gtest.h>

#include <string>

#include "tests/programs/expect.h"

namespace {

using testing_support::cp866;

const std::string question =
    cp866("Вы будете работать с программой\r\nдля ответа  введите символы N или Y");
const std::string x_prompt = cp866("введите значение x=");

// Nothing after the question: no closing line, no wait.
RunCase answering_no(const char* input) { return {"reciprocal", input, question}; }

PROGRAM_RUNS(ReciprocalStops, EndsRightAfterTheAnswer);

INSTANTIATE_TEST_SUITE_P(
    AnswerN, ReciprocalStops,
    // Only the first character of the line counts.
    testing::Values(answering_no("N\r\n"), answering_no("No\r\n"), answering_no("NY\r\n"),
                    answering_no("N\n"), answering_no("N"), answering_no("N\r\n4\r\n\r\n")));

TEST(ReciprocalTerminal, AnswerNEndsWithoutWaitingForEnter) {
    expect_terminal_end("reciprocal", "N или Y", "N\r", 0);
}

// The answer's line, then x = 4.
RunCase answering(const char* answer_line) {
    return {"reciprocal", cp866(answer_line) + "4\r\n\r\n",
            question + x_prompt + cp866("результат = 2.5000000000E-01\r\n") + closing};
}

PROGRAM_RUNS(ReciprocalGoesOn, AsksForXAfterAnyOtherAnswer);

INSTANTIATE_TEST_SUITE_P(
    OtherAnswers, ReciprocalGoesOn,
    // Lower-case n, a blank first, an empty line, Y, a Cyrillic capital Н.
    testing::Values(answering("Y\r\n"), answering("n\r\n"), answering(" N\r\n"), answering("\r\n"),
                    answering("\n"), answering("Нет\r\n"), answering("yes N\r\n")));

// The answer Y, then x's line.
RunCase reciprocal(const char* x_line, const char* result_line) {
    return {"reciprocal", std::string("Y\r\n") + x_line + "\r\n\r\n",
            question + x_prompt + cp866(result_line) + "\r\n" + closing};
}

PROGRAM_RUNS(Reciprocal, PrintsOneOverXInTheDefaultForm);

INSTANTIATE_TEST_SUITE_P(
    Values, Reciprocal,
    testing::Values(reciprocal("4", "результат = 2.5000000000E-01"),
                    reciprocal("-2", "результат =-5.0000000000E-01"),
                    reciprocal("3", "результат = 3.3333333333E-01"),
                    reciprocal("1", "результат = 1.0000000000E+00"),
                    reciprocal("-32768", "результат =-3.0517578125E-05"),
                    reciprocal("32767", "результат = 3.0518509476E-05"),
                    // Read as its low 16 bits, 65537 is 1.
                    reciprocal("65537", "результат = 1.0000000000E+00"),
                    reciprocal("0", "деление на ноль!"),
                    reciprocal("  $10 more", "результат = 6.2500000000E-02")));

// At the end of input the answer is the byte 26, not N; x is then 0.
TEST(ReciprocalEndOfInput, GoesOnToTheMessageForZero) {
    expect_run({"reciprocal", "", question + x_prompt + cp866("деление на ноль!\r\n") + closing});
}

// A bad number for x stops at its reading statement.
INSTANTIATE_TEST_SUITE_P(ReciprocalBadNumber, ProgramStops,
                         testing::Values(StopCase{"reciprocal", "Y\r\nabc\r\n\r\n", question + x_prompt,
                                                  106, "    x = read_integer();"}));

}  // namespace
