#pragma once
// Starting a program under its keeper (console-course-case, beside the
// checker), which gives it a session of its own, holds it to the limits
// and leaves nothing of it behind; and reading the keeper's report.
#include <string>
#include <string_view>

#include <sys/types.h>

#include "checker/run.h"

namespace checker {

struct Started {
    pid_t keeper = -1;
    int report = -1;  // the keeper's report, read with read_report
};

// Standard input and output from the given descriptors; standard error
// dropped, or with `terminal` the same as input, which then becomes the
// session's controlling terminal.
Started start_process(const std::string& program, const Limits& limits, int input, int output, bool terminal);

// The keeper's report so far, as its lines come.
class Report {
public:
    // Takes what has come; false once the report has ended.
    bool take(int report);
    pid_t program() const { return program_; }
    bool ended() const { return ended_; }
    // How the run ended, once ended(); without an end (the keeper failed),
    // not started.
    void end_of(Run& run) const;

private:
    void line(std::string_view text);
    std::string pending_;
    pid_t program_ = -1;
    bool ended_ = false;
    Run::End end_ = Run::End::not_started;
    int status_ = 0;
};

// Stops a run at once (the keeper then ends the program and reports).
void stop_run(pid_t keeper);
// Waits for the keeper to end, and closes its report.
void reap(Started& started);

}  // namespace checker
