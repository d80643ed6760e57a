/*
 * Runs programs as native processes and decides which runs may overlap. Each run holds a Turn for
 * its whole length, and the Turns share the runner's counters under one mutex. A run that did not
 * start then has its error number replaced by a reason.
 */
#include "checker/posix_runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "checker/hints.h"

#include "checker/piped_run.h"
#include "checker/screen_run.h"

namespace checker {

namespace {

// The file itself is tested first, so a later ENOENT must mean something else: for a file that
// exists and begins with "#!", it is the interpreter that was not found.
Unstarted reason_of(const std::string& program, int error) {
    struct stat status {};
    if (stat(program.c_str(), &status) != 0) return Unstarted::missing;
    if (S_ISDIR(status.st_mode)) return Unstarted::directory;
    if (access(program.c_str(), X_OK) != 0) return Unstarted::not_executable;
    if (error == ENOEXEC) return Unstarted::no_interpreter_line;
    if (error == ENOENT || error == EACCES) {
        std::ifstream file(program);
        char start[2] = {};
        file.read(start, 2);
        if (start[0] == '#' && start[1] == '!') return Unstarted::missing_interpreter;
    }
    return Unstarted::other;
}

// A run that did not start says why.
void explain(Run& run, const std::string& program) {
    // Here status goes in as the system's error number and comes out as an Unstarted value, so
    // this must be done once per run.
    if (run.end == Run::End::not_started) run.status = static_cast<int>(reason_of(program, run.status));
}

}  // namespace

// Makes the first three tests of reason_of without starting anything; a file that passes can still
// fail to start.
std::string unstartable(const std::string& program) {
    struct stat status {};
    if (stat(program.c_str(), &status) != 0) return start_failure_text(static_cast<int>(Unstarted::missing));
    if (S_ISDIR(status.st_mode)) return start_failure_text(static_cast<int>(Unstarted::directory));
    if (access(program.c_str(), X_OK) != 0) return start_failure_text(static_cast<int>(Unstarted::not_executable));
    return "";
}

// A run's place among the others: shared, or alone (which goes first once
// asked for, so that a machine kept busy by the check cannot starve it).
class PosixRunner::Turn {
public:
    Turn(PosixRunner& runner, bool alone) : runner_(runner), alone_(alone) {
        std::unique_lock lock(runner_.mutex_);
        if (alone_) {
            // Counted before the wait, so new shared runs hold back at once. With three running, a
            // fourth waits, the three finish, and the lone run goes first.
            ++runner_.alone_waiting_;
            runner_.changed_.wait(lock, [&] { return runner_.running_ == 0 && !runner_.alone_running_; });
            --runner_.alone_waiting_;
            runner_.alone_running_ = true;
        } else {
            runner_.changed_.wait(lock, [&] { return runner_.alone_waiting_ == 0 && !runner_.alone_running_; });
            ++runner_.running_;
        }
    }
    ~Turn() {
        std::lock_guard lock(runner_.mutex_);
        if (alone_) runner_.alone_running_ = false;
        else --runner_.running_;
        // Waiters have different conditions, so all are woken to test their own.
        runner_.changed_.notify_all();
    }

private:
    PosixRunner& runner_;
    bool alone_;
};

Run PosixRunner::run_piped(const std::string& program, std::string_view input, bool alone) {
    Turn turn(*this, alone);
    Run run = checker::run_piped(program, input, limits_);
    explain(run, program);
    return run;
}

ScreenRun PosixRunner::run_on_screen(const std::string& program, const std::vector<std::string>& keys, bool alone) {
    Turn turn(*this, alone);
    ScreenRun run = checker::run_on_screen(program, keys, limits_);
    explain(run.end, program);
    return run;
}

}  // namespace checker
