#pragma once
// Shared checks of the program tests.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "tests/support/process.h"
#include "tests/support/pty.h"

// The closing line every console program writes before it waits for Enter.
inline const std::string closing = testing_support::cp866("Программадан шыгу ушiн Enter бас\r\n");

// A run on piped input: the exact bytes the program writes, and its exit code.
struct RunCase {
    const char* program;
    std::string input;
    std::string output;
    int exit_code = 0;
};

void PrintTo(const RunCase& run, std::ostream* out);

// Runs the program on the case's input and checks its bytes and exit code.
void expect_run(const RunCase& run);

// A table of runs as the test Suite.Behaviour: PROGRAM_RUNS(Suite, Behaviour);
// then INSTANTIATE_TEST_SUITE_P(Name, Suite, testing::Values(RunCase{...}, ...)).
class ProgramRuns : public testing::TestWithParam<RunCase> {};
#define PROGRAM_RUNS(Suite, Behaviour)                   \
    class Suite : public ProgramRuns {};                 \
    TEST_P(Suite, Behaviour) { expect_run(GetParam()); } \
    static_assert(true)

// The source line that an error location XXXXXXXX (eight hex digits) points
// at, found as a user would: addr2line on the program file. Through the
// console's inlined operators (the real arithmetic) to the program's own
// statement: the innermost place outside console/.
std::string source_line_of(const char* program, const std::string& address);

// Runs the program on input that makes it stop with run-time error `number`:
// `before` must be all that is written ahead of the one error line. Gives
// the location's eight hex digits, for source_line_of.
std::string expect_error_stop(const char* program, const std::string& input, const std::string& before,
                              int number);

// A run that stops with a run-time error at one statement of the program.
struct StopCase {
    const char* program;
    std::string input;
    std::string written_before;  // all that is written ahead of the error line
    int number;
    const char* failing_statement;  // the whole source line, as the program file has it
};

void PrintTo(const StopCase& stop, std::ostream* out);

// The stop case's error line after exactly what it writes before, with a
// location that leads back to its failing statement.
void expect_stop(const StopCase& stop);

// The program tests' table of stop cases: INSTANTIATE_TEST_SUITE_P(Name, ProgramStops, ...).
class ProgramStops : public testing::TestWithParam<StopCase> {};

// On a terminal: types `keys` once `prompt` (UTF-8) shows, then expects the
// program to end by itself with `exit_code`, waiting for nothing more.
void expect_terminal_end(const char* program, std::string_view prompt, std::string_view keys, int exit_code);
