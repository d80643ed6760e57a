/*
 * Starts a program on a new pseudo-terminal and lets a test type to it and wait for what it
 * writes. The waits for text, for the end and for a system call repeat short calls of
 * read_available, which appends output to seen_ and replies to cursor questions on the way. No
 * thread reads in the background, so seen_ grows only during such a wait. Once wait_exit has
 * reaped the child, exited_ keeps the destructor from signalling a process number that may belong
 * to another process by then.
 */
#include "tests/support/pty.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "tests/support/process.h"

namespace testing_support {
PtySession::PtySession(std::string_view program, int rows, int columns,
                       const std::vector<std::string>& arguments, bool as_job)
    : as_job_(as_job) {
    // A test of the runs without a terminal (a package build's) that needs
    // one is in the wrong group: told here, not as a hang on a build daemon.
    if (std::getenv("TESTS_WITHOUT_TERMINAL") != nullptr)
        throw std::runtime_error("a pseudo-terminal in a test marked as needing no terminal");
    const std::string path = program_path(program);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ < 0) throw std::runtime_error("forkpty failed");
    if (child_ == 0) {
        // Ignored signals and the blocked mask survive exec, so whatever the test runner inherited
        // would otherwise reach the program and could make it deaf to Ctrl-C.
        signal(SIGINT, SIG_DFL);
        signal(SIGPIPE, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        setenv("TERM", "xterm-256color", 1);
        if (as_job) {
            std::vector<std::string> job = {path};
            job.insert(job.end(), arguments.begin(), arguments.end());
            exec_program(TESTS_AS_JOB, job);
        } else {
            exec_program(path, arguments);
        }
        // Reached only when exec has failed. _exit skips the exit handlers and stdio buffers
        // copied from the test process, which would otherwise run or be flushed twice.
        _exit(127);
    }
}

pid_t PtySession::pid() const {
    if (!as_job_) return child_;
    // Looked up on first use and then kept, hence the mutable member in a const method.
    if (program_ <= 0) program_ = child_of(child_);
    // A signal sent to -1 would reach every process of the user.
    if (program_ <= 0) throw std::runtime_error("the job's program did not start");
    return program_;
}

PtySession::~PtySession() {
    if (child_ > 0 && !exited_) {
        if (as_job_ && program_ <= 0) program_ = child_of(child_);
        // The program goes before its parent: SIGKILL on the parent would not pass on to it, and
        // it would live on as an orphan.
        if (as_job_ && program_ > 0) kill(program_, SIGKILL);
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
}

void PtySession::type(std::string_view keys) {
    std::size_t sent = 0;
    while (sent < keys.size()) {
        // The terminal may take only part of the keys, so the loop goes on from the first byte not
        // yet taken.
        const ssize_t put = write(master_, keys.data() + sent, keys.size() - sent);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return;
        sent += static_cast<std::size_t>(put);
    }
}

// One poll and at most one read of 4096 bytes, so a caller that wants more has to loop.
void PtySession::read_available(int timeout_ms) {
    pollfd watched{master_, POLLIN, 0};
    if (poll(&watched, 1, timeout_ms) <= 0) return;
    char chunk[4096];
    const ssize_t got = read(master_, chunk, sizeof chunk);
    if (got > 0) {
        seen_.append(chunk, static_cast<std::size_t>(got));
        answer_cursor_questions();
    } else {
        usleep(10000);  // the other side has closed: no busy loop
    }
}

void PtySession::answer_cursor_questions() {
    static constexpr std::string_view question = "\x1b[6n";
    for (;;) {
        // The search covers the whole of seen_ from the last question on, so a question split
        // between two reads is found when its rest arrives. The offset moves even when no answer
        // is set, and an old question is not answered later.
        const std::size_t asked = seen_.find(question, questions_answered_up_to_);
        if (asked == std::string::npos) break;
        questions_answered_up_to_ = asked + question.size();
        if (!cursor_answer_.empty()) type(cursor_answer_);
    }
}

bool PtySession::wait_for(std::string_view text, int timeout_ms, std::size_t from) {
    const long long deadline = now_ms() + timeout_ms;
    for (;;) {
        // Looked for before the clock is, so text already seen counts even with a timeout of 0.
        if (seen_.size() >= from && seen_.find(text, from) != std::string::npos) return true;
        const long long left = deadline - now_ms();
        if (left <= 0) return false;
        read_available(static_cast<int>(left < 50 ? left : 50));
    }
}

int PtySession::wait_exit(int timeout_ms) {
    if (exited_) return exit_code_;
    const long long deadline = now_ms() + timeout_ms;
    int status = 0;
    for (;;) {
        // Output is drained between the looks at the child, as a program blocked on a full
        // terminal would never end.
        read_available(10);
        const pid_t done = waitpid(child_, &status, WNOHANG);
        if (done == child_) break;
        if (now_ms() > deadline) return -1;
    }
    // One more read picks up output written between the last read and the end.
    read_available(10);
    exited_ = true;
    if (WIFEXITED(status)) exit_code_ = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) signal_ = WTERMSIG(status);
    return exit_code_;
}

bool PtySession::wait_until_in(long system_call, std::string_view third_argument, int timeout_ms) {
    // What the program writes meanwhile is read: a full terminal would hold it.
    const long long deadline = now_ms() + timeout_ms;
    // A limit of 0 leaves the waiting to this loop, which can read in between.
    while (!wait_until_in_system_call(pid(), system_call, third_argument, 0)) {
        if (now_ms() >= deadline) return false;
        read_available(1);
    }
    return true;
}

bool PtySession::wait_until_reading() { return wait_until_in(SYS_ppoll, "0x0"); }

bool PtySession::wait_until_stopped() const { return testing_support::wait_until_stopped(pid()); }

std::string PtySession::terminal_settings() const {
    // On Linux the master side reports the settings of the terminal the program uses, so they can
    // be read from here.
    termios settings{};
    tcgetattr(master_, &settings);
    char text[160];
    std::snprintf(text, sizeof text, "iflag=%x oflag=%x cflag=%x lflag=%x",
                  static_cast<unsigned>(settings.c_iflag), static_cast<unsigned>(settings.c_oflag),
                  static_cast<unsigned>(settings.c_cflag), static_cast<unsigned>(settings.c_lflag));
    return text;
}

}  // namespace testing_support
