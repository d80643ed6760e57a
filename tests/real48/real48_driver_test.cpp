// read_real and write_real as console operations of a running program,
// and the failures of the operators with their exit codes and messages.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/process.h"

namespace {

testing_support::ProcessResult run_driver(const std::string& input) {
    // The driver is a test program, not one of build/bin.
    testing_support::ProcessOptions options;
    options.input = input;
    return testing_support::run_program(REAL48_DRIVER, options);
}

struct DriverCase {
    const char* input;
    const char* output;
    int exit_code;
};

class Real48Driver : public testing::TestWithParam<DriverCase> {};

TEST_P(Real48Driver, ReadsWritesAndStops) {
    const auto result = run_driver(GetParam().input);
    EXPECT_EQ(result.exit_code, GetParam().exit_code);
    EXPECT_TRUE(std::regex_match(result.output, std::regex(GetParam().output))) << result.output;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, Real48Driver,
    testing::Values(
        DriverCase{"3 233223 17 -1 99.995 0 2 2.675 5 2", " 2\\.3322300000E\\+05\r\n100\\.00\r\n 2\\.67\r\n", 0},
        DriverCase{"2 -0.004 8 2\r\n1E38 0 -1", "   -0\\.00\r\n 1\\.0E\\+38\r\n", 0},
        // An empty item is 0 and no failure.
        DriverCase{"1", "0\r\n", 0},
        DriverCase{"2 1 1000 3 2 1000 3", " 3\\.3333333333E-01\r\n 6\\.6666666667E-01\r\n", 0},
        DriverCase{"1 2 1003 2", " 0\\.0000000000E\\+00\r\n", 0},
        // The first line is out before the failing statement; nothing of that one.
        DriverCase{"2 7 0 0 1.0 1000 0", "7\r\nRuntime error 200 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n", 200},
        DriverCase{"1 0 1000 0", "Runtime error 200 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n", 200},
        DriverCase{"1 1E38 1001 10", "Runtime error 205 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n", 205},
        DriverCase{"1 1.7E38 1002 1.7E38", "Runtime error 205 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n", 205},
        DriverCase{"1 -1.7E38 1003 1.7E38", "Runtime error 205 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n", 205},
        DriverCase{"1 1E38 1000 0.1", "Runtime error 205 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n", 205},
        DriverCase{"1 1E-30 1001 1E-30", " 0\\.0000000000E\\+00\r\n", 0},
        DriverCase{"2 1 0 0 1.8E38 0 0", "1\r\nRuntime error 106 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n", 106},
        DriverCase{"1 12a 0 0", "Runtime error 106 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n", 106}));

TEST(Real48Driver, ReadsItemsOfAtMost64Bytes) {
    // 64 bytes are the item, 0...01; the 65th, 7, is the next item: the width.
    const std::string digits(63, '0');
    const auto result = run_driver("1 " + digits + "17 -1");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, " 1.0E+00\r\n");
}

TEST(Real48Driver, EveryFailingOperatorHasItsOwnLocation) {
    const char* inputs[] = {"1 0 1000 0", "1 1E38 1000 0.1", "1 1E38 1001 10", "1 1.7E38 1002 1.7E38",
                            "1 -1.7E38 1003 1.7E38", "1 x", "1 1 x"};
    std::set<std::string> locations;
    for (const char* input : inputs) {
        const auto result = run_driver(input);
        EXPECT_TRUE(locations.insert(result.output).second) << input << ": " << result.output;
    }
}

}  // namespace
