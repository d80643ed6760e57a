#pragma once
// Shared checks of the program tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>

#include "tests/support/process.h"
#include "tests/support/pty.h"

// The closing line every console program writes before it waits for Enter.
inline const std::string closing = testing_support::cp866("Программадан шыгу ушiн Enter бас\r\n");

// Runs the program on the piped input and checks the exact bytes and exit code.
inline void expect_run(const char* program, const std::string& input, const std::string& output,
                       int exit_code) {
    const auto result = testing_support::run_program(program, input);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, exit_code);
    EXPECT_EQ(result.output, output);
}

// The source line that an error location XXXXXXXX (eight hex digits) points
// at, found as a user would: addr2line on the program file. Through the
// console's inlined operators (the real arithmetic) to the program's own
// statement: the innermost place outside console/.
inline std::string source_line_of(const char* program, const std::string& address) {
    const std::string command =
        "addr2line -i -e " + testing_support::program_path(program) + " 0x" + address;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "";
    std::string place;
    char where[512] = {};
    while (fgets(where, sizeof where, pipe) != nullptr) {
        place = where;
        if (place.find("/console/") == std::string::npos) break;
    }
    pclose(pipe);
    const auto colon = place.rfind(':');
    if (colon == std::string::npos) return place;
    const std::string file = place.substr(0, colon);
    const int line = std::atoi(place.c_str() + colon + 1);
    std::ifstream source(file);
    std::string text;
    for (int i = 0; i < line && std::getline(source, text); ++i) {
    }
    return text;
}

// Runs the program on input that makes it stop with run-time error `number`:
// `before` must be all that is written ahead of the one error line. Gives
// the location's eight hex digits, for source_line_of.
inline std::string expect_error_stop(const char* program, const std::string& input,
                                     const std::string& before, int number) {
    const auto result = testing_support::run_program(program, input);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, number);
    if (result.output.substr(0, before.size()) != before) {
        ADD_FAILURE() << "written before the error line: " << result.output;
        return "";
    }
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03d", number);
    const std::regex error_line(std::string("Runtime error ") + digits +
                                " at ([0-9A-F]{4}):([0-9A-F]{4})\\.\r\n");
    const std::string line = result.output.substr(before.size());
    std::smatch match;
    if (!std::regex_match(line, match, error_line)) {
        ADD_FAILURE() << "not one error line: " << line;
        return "";
    }
    return match[1].str() + match[2].str();
}

// On a terminal: types `keys` once `prompt` (UTF-8) shows, then expects the
// program to end by itself with `exit_code`, waiting for nothing more.
inline void expect_terminal_end(const char* program, std::string_view prompt,
                                std::string_view keys, int exit_code) {
    testing_support::PtySession session(program);
    ASSERT_TRUE(session.wait_for(prompt)) << session.seen();
    session.type(keys);
    EXPECT_EQ(session.wait_exit(), exit_code) << session.seen();
}
