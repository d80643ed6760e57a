/*
 * Runs a program and checks its output, exit code and way of ending for the program tests. For an
 * error stop, the address in the error line is traced back to the text of the source line that
 * failed, so tests name a statement and not a line number. Terminal runs go through a
 * pseudo-terminal session instead of pipes.
 */
#include "tests/programs/expect.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>

void PrintTo(const RunCase& run, std::ostream* out) {
    *out << run.program << " on " << testing::PrintToString(run.input);
}

void expect_run(const RunCase& run) {
    const auto result = testing_support::run_program(run.program, run.input);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, run.exit_code);
    EXPECT_EQ(result.output, run.output);
}

std::string source_line_of(const char* program, const std::string& address) {
    const std::string command = "addr2line -i -e " + testing_support::program_path(program) + " 0x" + address;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "";
    std::string place;
    char where[512] = {};
    while (fgets(where, sizeof where, pipe) != nullptr) {
        place = where;
        // With -i, addr2line lists inlined calls from the innermost outwards, so the first place
        // outside a console directory is the program's own statement. The added "/" lets a
        // relative "console/..." match too.
        if (("/" + place).find("/console/") == std::string::npos) break;  // paths may be tree-relative
    }
    pclose(pipe);
    const auto colon = place.rfind(':');
    if (colon == std::string::npos) return place;
    const std::string file = place.substr(0, colon);
    const int line = std::atoi(place.c_str() + colon + 1);
    std::ifstream source(file);
    std::string text;
    // The last line read stays in text, with its indentation. An unknown line number converts to
    // 0, which reads nothing and returns an empty string.
    for (int i = 0; i < line && std::getline(source, text); ++i) {
    }
    return text;
}

std::string expect_error_stop(const char* program, const std::string& input, const std::string& before,
                              int number) {
    const auto result = testing_support::run_program(program, input);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, number);
    if (result.output.substr(0, before.size()) != before) {
        ADD_FAILURE() << "written before the error line: " << result.output;
        return "";
    }
    // Room for three digits and the closing null; 6 would be written as 006.
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03d", number);
    const std::regex error_line(std::string("Runtime error ") + digits +
                                " at ([0-9A-F]{4}):([0-9A-F]{4})\\.\r\n");
    const std::string line = result.output.substr(before.size());
    std::smatch match;
    // The whole remainder must match, so output between the expected text and the error line, or
    // after it, fails too.
    if (!std::regex_match(line, match, error_line)) {
        ADD_FAILURE() << "not one error line: " << line;
        return "";
    }
    return match[1].str() + match[2].str();
}

void PrintTo(const StopCase& stop, std::ostream* out) {
    *out << stop.program << " on " << testing::PrintToString(stop.input) << ": error " << stop.number;
}

void expect_stop(const StopCase& stop) {
    const std::string where = expect_error_stop(stop.program, stop.input, stop.written_before, stop.number);
    EXPECT_EQ(source_line_of(stop.program, where), stop.failing_statement);
}

TEST_P(ProgramStops, AtTheFailingStatementWithNothingOfItWritten) { expect_stop(GetParam()); }

void expect_terminal_end(const char* program, std::string_view prompt, std::string_view keys, int exit_code) {
    testing_support::PtySession session(program);
    // Waiting before typing proves that the prompt appears without any key.
    ASSERT_TRUE(session.wait_for(prompt)) << session.seen();
    session.type(keys);
    EXPECT_EQ(session.wait_exit(), exit_code) << session.seen();
}
