#pragma once
// One run of a program as the stream exercises are run: its input through a
// pipe, its output read from another, under a time limit.
#include <chrono>
#include <string>
#include <string_view>

namespace checker {

struct Run {
    enum class End { exited, signalled, timed_out, not_started };
    End end = End::not_started;
    int status = 0;       // the exit code, or the signal
    std::string output;   // standard output's bytes
    bool operator==(const Run&) const = default;
};

// How a run ended, from waitpid's status; not ended: timed out.
void set_end(Run& run, bool ended, int wait_status);

// The time limit holds for the whole run; a program still running then is
// killed with its process group (a script's children with it).
Run run_piped(const std::string& program, std::string_view input, std::chrono::milliseconds limit);

// What the checker allows a program to print before it stops reading.
inline constexpr std::size_t output_limit = 1 << 20;

}  // namespace checker
