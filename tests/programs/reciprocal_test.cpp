// 1/x after a yes-or-no question that only a Latin capital N answers with no.
#include <gtest/gtest.h>

#include <string>

#include "tests/programs/expect.h"

namespace {

using testing_support::cp866;

const std::string question =
    cp866("Вы будете работать с программой\r\nдля ответа  введите символы N или Y");
const std::string x_prompt = cp866("введите значение x=");

class ReciprocalStops : public testing::TestWithParam<const char*> {};

// Nothing after the question: no closing line, no wait.
TEST_P(ReciprocalStops, EndsRightAfterTheAnswer) {
    expect_run("reciprocal", GetParam(), question, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AnswerN, ReciprocalStops,
    // Only the first character of the line counts.
    testing::Values("N\r\n", "No\r\n", "NY\r\n", "N\n", "N", "N\r\n4\r\n\r\n"));

TEST(ReciprocalTerminal, AnswerNEndsWithoutWaitingForEnter) {
    expect_terminal_end("reciprocal", "N или Y", "N\r", 0);
}

class ReciprocalGoesOn : public testing::TestWithParam<const char*> {};

TEST_P(ReciprocalGoesOn, AsksForXAfterAnyOtherAnswer) {
    expect_run("reciprocal", cp866(GetParam()) + "4\r\n\r\n",
               question + x_prompt + cp866("результат = 2.5000000000E-01\r\n") + closing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    OtherAnswers, ReciprocalGoesOn,
    // Lower-case n, a blank first, an empty line, Y, a Cyrillic capital Н.
    testing::Values("Y\r\n", "n\r\n", " N\r\n", "\r\n", "\n", "Нет\r\n", "yes N\r\n"));

struct ReciprocalCase {
    const char* x_line;
    const char* result_line;
};

class Reciprocal : public testing::TestWithParam<ReciprocalCase> {};

TEST_P(Reciprocal, PrintsOneOverXInTheDefaultForm) {
    expect_run("reciprocal", std::string("Y\r\n") + GetParam().x_line + "\r\n\r\n",
               question + x_prompt + cp866(GetParam().result_line) + "\r\n" + closing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Reciprocal,
    testing::Values(ReciprocalCase{"4", "результат = 2.5000000000E-01"},
                    ReciprocalCase{"-2", "результат =-5.0000000000E-01"},
                    ReciprocalCase{"3", "результат = 3.3333333333E-01"},
                    ReciprocalCase{"1", "результат = 1.0000000000E+00"},
                    ReciprocalCase{"-32768", "результат =-3.0517578125E-05"},
                    ReciprocalCase{"32767", "результат = 3.0518509476E-05"},
                    // Read as its low 16 bits, 65537 is 1.
                    ReciprocalCase{"65537", "результат = 1.0000000000E+00"},
                    ReciprocalCase{"0", "деление на ноль!"},
                    ReciprocalCase{"  $10 more", "результат = 6.2500000000E-02"}));

// At the end of input the answer is the byte 26, not N; x is then 0.
TEST(ReciprocalEndOfInput, GoesOnToTheMessageForZero) {
    expect_run("reciprocal", "",
               question + x_prompt + cp866("деление на ноль!\r\n") + closing, 0);
}

// A bad number for x stops at its reading statement.
INSTANTIATE_TEST_SUITE_P(ReciprocalBadNumber, ProgramStops,
                         testing::Values(StopCase{"reciprocal", "Y\r\nabc\r\n\r\n", question + x_prompt,
                                                  106, "    x = read_integer();"}));

}  // namespace
