// Each hint as the difference of two outputs that earns it, and none where
// it does not fit.
#include <gtest/gtest.h>

#include <cstdlib>

#include "checker/hints.h"
#include "checker/shown_text.h"

namespace checker {
namespace {

// One pair of outputs and the hint it must earn. The name also becomes part of the test's name, so
// it has to be unique and made of letters, digits and underscores.
struct HintRow {
    const char* name;
    const char* expected;  // UTF-8, made code page 866 as the programs write
    const char* actual;    // taken as it is
    HintKind kind;
    // Empty in the rows that expect no hint: every text starts with "", so there the kind alone
    // decides.
    const char* text;      // the start of the hint
};

class Hints : public testing::TestWithParam<HintRow> {};

// The expected run's status is read from its own output: 14 is the length of "Runtime error ", and
// atoi stops at the blank after the number, so "Runtime error 200 at" gives 200. The other run
// keeps status 0.
TEST_P(Hints, FitOnlyWhereTheSlipExplainsTheDifference) {
    checker::Run expected{checker::Run::End::exited, 0, cp866_of(GetParam().expected)};
    checker::Run actual{checker::Run::End::exited, 0, cp866_of(GetParam().actual)};
    // A row whose name starts with utf8 keeps its actual bytes unconverted, so the same letter
    // differs in encoding only. Renaming such a row would make both outputs equal.
    if (std::string(GetParam().name).starts_with("utf8")) actual.output = GetParam().actual;
    // The run-time error stop ends with the error's number.
    if (const std::size_t at = expected.output.find("Runtime error "); at != std::string::npos)
        expected.status = std::atoi(expected.output.c_str() + at + 14);
    const Hint hint = hint_for(expected, actual, difference(expected, actual));
    EXPECT_EQ(hint.kind, GetParam().kind) << hint.text;
    EXPECT_TRUE(hint.text.starts_with(GetParam().text)) << hint.text;
}

// The numbers behind the wraps: -32756 + 65536 = 32780, a whole wrap, while 1 and 32769 are only
// 32768 apart. In the real result 30000.00 - 8154.67 = 21845.33, which is 65536 / 3, a wrapped sum
// divided by three. The letters б and я are there because their UTF-8 forms begin with different
// bytes, D0 and D1.
INSTANTIATE_TEST_SUITE_P(
    Table, Hints,
    testing::Values(
        HintRow{"width_at_line_start", "   5\r\n", "5\r\n", HintKind::width,
                "a width: the exercise writes 3 blanks before 5, your answer 0"},
        HintRow{"one_blank_too_many", "s= 5\r\n", "s=  5\r\n", HintKind::width,
                "a width: the exercise writes 1 blank before 5, your answer 2"},
        HintRow{"wrap", "x=-32756\r\n", "x=32780\r\n", HintKind::wrap_16bit, "a 16-bit wrap"},
        HintRow{"half_a_wrap_is_none", "x=1\r\n", "x=32769\r\n", HintKind::none, ""},
        HintRow{"wrap_inside_a_real", "m= 8154.67\r\n", "m=30000.00\r\n", HintKind::wrap_16bit_in_real,
                "a 16-bit wrap inside a real result"},
        HintRow{"decimals", "m= 1.50\r\n", "m= 1.5\r\n", HintKind::decimals, "a number of decimals"},
        HintRow{"lf", "a\r\n", "a\n", HintKind::lf_for_crlf, "LF where CR LF is due"},
        HintRow{"utf8_lead_d0", "б\r\n", "б\r\n", HintKind::utf8_for_cp866, "UTF-8 where code page 866 is due"},
        HintRow{"utf8_lead_d1", "я\r\n", "я\r\n", HintKind::utf8_for_cp866, "UTF-8 where code page 866 is due"},
        HintRow{"run_time_error", "x=Runtime error 200 at 0040:0011.\r\n", "x=0\r\n", HintKind::run_time_error,
                "the exercise stops here with Runtime error 200 (Division by zero)"},
        HintRow{"other_words_no_number_hint", "sum 5\r\n", "total 6\r\n", HintKind::none, ""}),
    [](const testing::TestParamInfo<HintRow>& info) { return std::string(info.param.name); });

// The two outputs differ only in the address after "at", 0011 against 0123, so what remains is the
// exit code, 106 against 1.
TEST(Hints, AnErrorLocationIsNoDifference) {
    const checker::Run expected{checker::Run::End::exited, 106, "Runtime error 106 at 0040:0011.\r\n"};
    const checker::Run actual{checker::Run::End::exited, 1, "Runtime error 106 at 0040:0123.\r\n"};
    EXPECT_EQ(difference(expected, actual), Difference::exit_code);
    EXPECT_TRUE(hint_for(expected, actual, Difference::exit_code).text.starts_with("the output agrees (a run-time"));
}

}  // namespace
}  // namespace checker
