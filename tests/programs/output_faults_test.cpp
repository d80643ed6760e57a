// Every console program where its output meets a fault of the system: a
// file at its size limit, a file that reaches the limit midway, a full pipe
// that does not block. Each delivers all its bytes or ends with its numbered
// stop, as it does on an ordinary pipe; never killed by a signal, never
// losing bytes at a non-blocking handle.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/process.h"

namespace {

using testing_support::ProcessOptions;
using testing_support::ProcessResult;
using testing_support::run_program;

constexpr int file_too_large = 27;          // the system's EFBIG
constexpr int file_stored_less = 101;       // a write cut short
constexpr std::size_t console_buffer = 128; // a file gets the console's bytes a buffer at a time
constexpr std::size_t error_line_size = 33; // "Runtime error NNN at XXXX:XXXX.\r\n"

struct ProgramCase {
    const char* program;
    const char* input;
    bool ends_on_its_key = false;  // weekday: no write failure is looked at
};

void PrintTo(const ProgramCase& program_case, std::ostream* out) {
    *out << program_case.program << " " << testing::PrintToString(std::string(program_case.input));
}

std::string file_contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

class OutputFault : public testing::TestWithParam<ProgramCase> {
protected:
    void SetUp() override {
        reference_ = run(ProcessOptions{});
        ASSERT_EQ(reference_.signal, 0);
        ASSERT_FALSE(reference_.output.empty());
    }

    ProcessResult run(ProcessOptions options) const {
        options.input = GetParam().input;
        options.input_from_file = true;
        return run_program(GetParam().program, options);
    }

    // Runs the program into a file that may grow to `limit` bytes; the
    // result's output is what the file holds.
    ProcessResult run_into_file(long long limit) const {
        char path[] = "/tmp/output-fault-XXXXXX";
        close(mkstemp(path));
        ProcessOptions options;
        options.output_path = path;
        options.file_size_limit = limit;
        ProcessResult result = run(options);
        result.output = file_contents(path);
        unlink(path);
        return result;
    }

    // How a program whose output stops at `limit` bytes ends. A write that
    // the program looks at (every one of a normal end, the full buffers
    // before a stop) gives the system's number when it starts at the limit,
    // 101 when the limit cuts it short; the stop's own last writes are
    // looked at no more, so the stop keeps its number.
    int exit_when_cut_at(std::size_t limit) const {
        const std::string& all = reference_.output;
        if (all.size() <= limit || GetParam().ends_on_its_key) return reference_.exit_code;
        const std::size_t looked_at = reference_.exit_code == 0
                                          ? all.size()
                                          : (all.size() - error_line_size) / console_buffer * console_buffer;
        if (looked_at <= limit) return reference_.exit_code;
        return limit % console_buffer == 0 ? file_too_large : file_stored_less;
    }

    ProcessResult reference_;
};

TEST_P(OutputFault, AFileAtItsSizeLimitTakesNothingAndTheEndIsNumbered) {
    const ProcessResult result = run_into_file(0);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.exit_code, exit_when_cut_at(0));
}

TEST_P(OutputFault, AWriteCutShortByTheLimitEndsTheOutputThere) {
    // Inside the first write, whatever its length.
    const std::size_t limit = std::min<std::size_t>(100, reference_.output.size() / 2);
    const ProcessResult result = run_into_file(static_cast<long long>(limit));
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.output, reference_.output.substr(0, limit));
    EXPECT_EQ(result.exit_code, exit_when_cut_at(limit));
}

TEST_P(OutputFault, AFullNonBlockingPipeGetsEveryByteInTheEnd) {
    ProcessOptions options;
    options.output_full_and_non_blocking = true;
    const ProcessResult result = run(options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.output, reference_.output);
    EXPECT_EQ(result.exit_code, reference_.exit_code);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, OutputFault,
    testing::Values(ProgramCase{"afront", "banana\r\n\r\n"}, ProgramCase{"card", "\r\n"},
                    ProgramCase{"digits", "12345\r\n\r\n"}, ProgramCase{"digits", "x\r\n"},
                    ProgramCase{"factratio", "3 2 2\r\n\r\n"}, ProgramCase{"funcvalue", "1\r\n\r\n"},
                    ProgramCase{"gcd", "12 8\r\n\r\n"},
                    ProgramCase{"mean3a", "1 2 4\r\n\r\n"}, ProgramCase{"mean3b", "1 2 4\r\n\r\n"},
                    ProgramCase{"mean3c", "1 2 4\r\n\r\n"}, ProgramCase{"order3", "1 3 2\r\n\r\n"},
                    ProgramCase{"quadratic", "1 -3 2\r\n\r\n"}, ProgramCase{"quadratic", "0 5 1\r\n\r\n"},
                    ProgramCase{"reciprocal", "Y\r\n4\r\n\r\n"}, ProgramCase{"sumsqa", "3\r\n\r\n"},
                    ProgramCase{"sumsqb", "3\r\n\r\n"}, ProgramCase{"timesrow", "7\r\n\r\n"},
                    ProgramCase{"weekday", "3\n", true}));

}  // namespace
