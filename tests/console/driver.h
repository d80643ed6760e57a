#pragma once
// Runs the console driver with piped (or file) input and the given commands.
#include <vector>
#include <string>

#include "tests/support/process.h"

inline testing_support::ProcessResult drive(const std::string& input,
                                            const std::vector<const char*>& commands,
                                            bool from_file = false) {
    testing_support::ProcessOptions options;
    options.input = input;
    options.input_from_file = from_file;
    for (const char* command : commands) options.arguments.emplace_back(command);
    return testing_support::run_program(CONSOLE_DRIVER, options);
}
