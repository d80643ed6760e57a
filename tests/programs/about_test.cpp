// --help and --version, the only arguments a program answers: every
// program in programs/catalog, run as a process.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/catalog.h"
#include "tests/support/process.h"

namespace {

using testing_support::catalog_programs;
using testing_support::ProcessOptions;
using testing_support::run_program;

// A whole run on piped input; screen programs find no terminal in a
// session of their own and end at once, as without arguments.
ProcessOptions whole_run(std::vector<std::string> arguments) {
    ProcessOptions options;
    options.input = "3\r\n3\r\n3\r\n\r\n\r\n";
    options.new_session = true;
    options.arguments = std::move(arguments);
    return options;
}

class About : public testing::TestWithParam<std::string> {};

TEST_P(About, HelpTellsWhatItDoesReadsAndEndsWith) {
    const std::string& program = GetParam();
    const auto result = run_program(program, whole_run({"--help"}));
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output.rfind("Usage: " + program + " [--help | --version]\n", 0), 0u)
        << result.output;
    for (const char* part : {"\nReads: ", "\nExit codes: ", "\nAny other argument is ignored.\n"})
        EXPECT_NE(result.output.find(part), std::string::npos) << part;
    EXPECT_TRUE(result.output.ends_with("\nManual: man console-course-" + program + "\n"));
}

TEST_P(About, VersionIsItsNameAndTheCoursesVersion) {
    const auto result = run_program(GetParam(), whole_run({"--version"}));
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, GetParam() + " (console-course) " COURSE_VERSION "\n");
}

INSTANTIATE_TEST_SUITE_P(Catalog, About, testing::ValuesIn(catalog_programs()),
                         [](const auto& info) { return info.param; });

// Any other argument list leaves the run as it is without arguments.
struct IgnoredArguments {
    const char* label;
    std::vector<std::string> arguments;
};

class Ignored : public testing::TestWithParam<std::string> {};

TEST_P(Ignored, EveryOtherArgumentListChangesNothing) {
    const auto plain = run_program(GetParam(), whole_run({}));
    for (const IgnoredArguments& ignored :
         {IgnoredArguments{"two answers", {"--help", "--version"}},
          IgnoredArguments{"one behind", {"--help", "x"}},
          IgnoredArguments{"short form", {"-h"}},
          IgnoredArguments{"capitals", {"--HELP"}},
          IgnoredArguments{"longer", {"--versions"}},
          IgnoredArguments{"empty", {""}}}) {
        const auto result = run_program(GetParam(), whole_run(ignored.arguments));
        EXPECT_EQ(result.exit_code, plain.exit_code) << ignored.label;
        EXPECT_EQ(result.output, plain.output) << ignored.label;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalog, Ignored, testing::ValuesIn(catalog_programs()),
                         [](const auto& info) { return info.param; });

}  // namespace
