// console-course check as its users run it: the course's programs agree
// with themselves, and each deliberately wrong answer is found with the
// check that fails, its hint and its smallest input.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace {

struct Checked {
    int exit_code;
    nlohmann::json report;
};

// The fixed seed and case count keep a run repeatable, which the exact smallest inputs expected
// below rely on. The shell splits the command, so the paths in `arguments` must hold no spaces or
// shell characters.
Checked check(const std::string& arguments) {
    const std::string command = std::string(CHECKER) + " --course " PROGRAM_DIR " --catalog " CATALOG
                                " --seed 7 --cases 40 --time-limit 1 --json " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char chunk[4096];
    // Reads up to the end of the output before pclose, since closing earlier would cut off a
    // checker still writing its report.
    for (std::size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, got);
    const int status = pclose(pipe);
    // An exit code of 1 comes in the wait status as 256, hence WEXITSTATUS. Output that is not
    // JSON makes parse throw, which fails the test.
    return {WEXITSTATUS(status), nlohmann::json::parse(output)};
}

std::string course(const std::string& name) { return std::string(PROGRAM_DIR) + "/" + name; }
std::string wrong(const std::string& name) { return std::string(WRONG_DIR) + "/" + name; }

class AgreesWithItself : public testing::TestWithParam<const char*> {};

TEST_P(AgreesWithItself, EveryCheckPasses) {
    // The exercise and its program share a name, so gcd is checked with the program gcd in the
    // course's directory.
    const Checked checked = check(std::string(GetParam()) + " " + course(GetParam()));
    EXPECT_EQ(checked.exit_code, 0) << checked.report.dump(2);
    EXPECT_TRUE(checked.report["passed"]);
    EXPECT_EQ(checked.report["seed"], 7);
    for (const auto& each : checked.report["checks"]) EXPECT_TRUE(each["passed"]) << each.dump(2);
}

INSTANTIATE_TEST_SUITE_P(Course, AgreesWithItself,
                         testing::Values("digits", "timesrow", "sumsqa", "sumsqb", "gcd", "order3", "mean3a",
                                         "mean3b", "mean3c", "factratio", "quadratic", "reciprocal", "funcvalue",
                                         "card", "afront", "weekday", "codetable", "charcode", "multable"));

struct WrongAnswer {
    const char* program;
    const char* exercise;
    const char* check;     // a check that fails
    const char* hint;      // the start of its hint
    const char* smallest;  // its smallest input, as the report shows it
};

class FoundWrong : public testing::TestWithParam<WrongAnswer> {};

TEST_P(FoundWrong, WithItsCheckHintAndSmallestInput) {
    const WrongAnswer& answer = GetParam();
    const Checked checked = check(std::string(answer.exercise) + " " + wrong(answer.program));
    ASSERT_EQ(checked.exit_code, 1) << checked.report.dump(2);
    const nlohmann::json* failing = nullptr;
    // The loop must go by reference: `failing` points into the report and is used after the loop.
    for (const auto& each : checked.report["checks"])
        if (each["name"] == answer.check) failing = &each;
    ASSERT_NE(failing, nullptr) << checked.report.dump(2);
    EXPECT_FALSE((*failing)["passed"]) << failing->dump(2);
    EXPECT_TRUE((*failing)["hint"].get<std::string>().starts_with(answer.hint)) << failing->dump(2);
    // The input is compared with its escapes spelled out: the row's "-1\\n" is the four characters
    // -, 1, backslash and n.
    EXPECT_EQ((*failing)["input"], answer.smallest) << failing->dump(2);
}

// Two of the smallest inputs worked out: for timesrow_no_wrap 3276 * 10 is 32760 and still fits 16
// bits, while 3277 * 10 is 32770 and wraps to -32766. For gcd_equal 1 and 1 give 1 either way, so
// it takes -1 and -1, where the program prints 1.
INSTANTIATE_TEST_SUITE_P(
    Table, FoundWrong,
    testing::Values(
        WrongAnswer{"digits_without_minus", "digits", "item 1, a whole number: edge values", "", "-1\\n"},
        WrongAnswer{"gcd_equal", "gcd", "equal numbers", "", "-1 -1\\n"},
        WrongAnswer{"quadratic_double", "quadratic", "item 3, a real number: edge values",
                    "a real printed from a double", "1 3 1\\n"},
        WrongAnswer{"timesrow_no_wrap", "timesrow", "item 1, a whole number: edge values", "a 16-bit wrap", "3277\\n"},
        WrongAnswer{"digits_lf", "digits", "the catalog's example", "LF where CR LF is due", "\\n"},
        WrongAnswer{"digits_utf8", "digits", "the catalog's example", "UTF-8 where code page 866 is due", "\\n"},
        WrongAnswer{"digits_hang", "digits", "the end of input", "a hang", ""},
        WrongAnswer{"digits_crash", "digits", "item 1, a whole number: edge values", "a crash", "-1\\n"},
        WrongAnswer{"multable_colour", "multable", "the start, then Enter at each wait", "a colour", ""}),
    [](const testing::TestParamInfo<WrongAnswer>& info) { return std::string(info.param.program); });

TEST(Several, ProgramsCheckedAtOnceGiveAList) {
    // One failing program is enough for exit code 1, and the reports keep the order of the paths.
    const Checked checked = check("digits " + course("digits") + " " + wrong("digits_crash"));
    EXPECT_EQ(checked.exit_code, 1);
    ASSERT_TRUE(checked.report.is_array());
    ASSERT_EQ(checked.report.size(), 2u);
    EXPECT_TRUE(checked.report[0]["passed"]);
    EXPECT_FALSE(checked.report[1]["passed"]);
}

}  // namespace
