#pragma once
// Shared checks of the program tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/process.h"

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
// at, found as a user would: addr2line on the program file.
inline std::string source_line_of(const char* program, const std::string& address) {
    const std::string command =
        "addr2line -e " + testing_support::program_path(program) + " 0x" + address;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "";
    char where[512] = {};
    const bool got = fgets(where, sizeof where, pipe) != nullptr;
    pclose(pipe);
    if (!got) return "";
    std::string place(where);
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
