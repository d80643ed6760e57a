// How values become bytes, when they reach the system, and how a program ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/console/driver.h"

namespace {

struct WriteCase {
    const char* command;
    const char* output;
};

class Write : public testing::TestWithParam<WriteCase> {};

TEST_P(Write, RightAlignsInWidthAndNeverCuts) {
    const auto result = drive("", {GetParam().command});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, Write,
    testing::Values(WriteCase{"integer=0", "0"}, WriteCase{"integer=-32768", "-32768"},
                    WriteCase{"integer=7,2", " 7"}, WriteCase{"integer=123,2", "123"},
                    WriteCase{"integer=-2147483648,12", " -2147483648"},
                    WriteCase{"integer=5,-3", "5"}, WriteCase{"text=abc,5", "  abc"},
                    WriteCase{"text=abc,2", "abc"}, WriteCase{"text=,0", ""},
                    WriteCase{"char==,3", "  ="}, WriteCase{"line", "\r\n"},
                    WriteCase{"totext=-12", "-12/3"}, WriteCase{"totext=0", "0/1"},
                    WriteCase{"totext=2147483647", "2147483647/10"}));

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

TEST(ErrorStop, LineIsFixedFormAndComesLastInAFile) {
    char path[] = "/tmp/console-out-XXXXXX";
    close(mkstemp(path));
    testing_support::ProcessOptions options;
    options.input = "bad\r\n";
    options.output_path = path;
    // More than one buffer of output first, so that some of it is still waiting.
    options.arguments = {"text=" + std::string(200, 'w'), "int", "text=never"};
    const auto result = testing_support::run_program(CONSOLE_DRIVER, options);
    const std::string written = read_file(path);
    unlink(path);
    EXPECT_EQ(result.exit_code, 106);
    ASSERT_EQ(written.size(), 200u + 33u);
    EXPECT_EQ(written.substr(0, 200), std::string(200, 'w'));
    EXPECT_TRUE(std::regex_match(written.substr(200), std::regex("Runtime error 106 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n")))
        << written.substr(200);
}

TEST(ErrorStop, FullDeviceStopsWithTheSystemsNumber) {
    testing_support::ProcessOptions options;
    options.output_path = "/dev/full";
    options.arguments = {"text=x"};
    const auto result = testing_support::run_program(CONSOLE_DRIVER, options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, 28);  // ENOSPC
}

TEST(ErrorStop, LostLastFlushIsReportedNotSuccess) {
    testing_support::ProcessOptions options;
    options.output_reader_gone = true;
    options.arguments = {"text=x"};  // waits in the buffer until the end
    const auto result = testing_support::run_program(CONSOLE_DRIVER, options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, 32);  // EPIPE
}

TEST(Output, PipeGetsBytesInProgramOrderAcrossManyBuffers) {
    std::string expected;
    std::vector<std::string> commands;
    for (int i = 0; i < 50; ++i) {
        commands.push_back("integer=" + std::to_string(i * 37) + ",9");
        std::string number = std::to_string(i * 37);
        expected += std::string(9 - number.size(), ' ') + number;
    }
    testing_support::ProcessOptions options;
    options.arguments = commands;
    const auto result = testing_support::run_program(CONSOLE_DRIVER, options);
    EXPECT_EQ(result.output, expected);
}

}  // namespace
