#pragma once
// Runs a built program as its users meet it: piped input, exact output bytes, exit code.
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct ProcessResult {
    std::string output;      // everything written to standard output
    int exit_code = -1;      // -1 when the program did not exit normally
    int signal = 0;          // the signal that ended it, 0 for none
    bool timed_out = false;  // killed after the time limit
};

struct ProcessOptions {
    std::string input;           // piped to standard input, which then closes
    std::string output_path;     // standard output goes to this file instead of a pipe
    bool output_reader_gone = false;  // standard output is a pipe nobody reads
    int timeout_ms = 20000;      // a guard against hangs, not a measurement
    bool new_session = false;    // run in a session of its own, with no controlling terminal
    std::vector<std::string> arguments;  // for test drivers; the programs ignore them
    bool interrupt_pending = false;  // starts with a SIGINT waiting (blocked) for it
    bool interrupt_ignored = false;  // starts with SIGINT ignored, as a background job does
    bool input_from_file = false;  // standard input is a file holding `input`: reads split exactly
    long long file_size_limit = -1;  // the largest file the program may write, in bytes (ulimit -f)
    // Standard output is a non-blocking pipe, full when the program starts;
    // it is read only once the program waits for it (or has ended). Its
    // filling is not part of `output`. Needs the input in a file.
    bool output_full_and_non_blocking = false;
    // Standard input is a non-blocking pipe (as a parent may leave it), and
    // `input` comes only once the program waits for it.
    bool input_non_blocking_and_late = false;
};

// The path of build/bin/<name> of this build (of TESTS_PROGRAM_DIR/<name> when
// that is set); a name with a '/' is a path already.
std::string program_path(std::string_view name);

ProcessResult run_program(std::string_view name, const ProcessOptions& options);
ProcessResult run_program(std::string_view name, std::string_view input);

// A clock for time limits, in milliseconds.
long long now_ms();

// Waits until the process `pid` is stopped (by SIGSTOP or SIGTSTP, say);
// false when the time is up.
bool wait_until_stopped(int pid, int timeout_ms = 10000);

// Waits until the process `pid` is inside `system_call` (SYS_ppoll, say)
// and, if given, its third argument is `third_argument`; false when the
// time is up.
bool wait_until_in_system_call(int pid, long system_call, std::string_view third_argument = {},
                               int timeout_ms = 10000);

// The one child of the process `pid` (a shell's job, say), waited for; -1
// when none comes.
int child_of(int pid);

// Replaces the child process with the program, its arguments behind it;
// returns only if that fails.
void exec_program(const std::string& path, const std::vector<std::string>& arguments);

// The code page 866 bytes of a UTF-8 text, for expected output.
std::string cp866(std::string_view utf8);

}  // namespace testing_support
