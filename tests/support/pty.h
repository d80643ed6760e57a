#pragma once
// Runs a built program on a pseudo-terminal, typing keys and reading the screen bytes.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace testing_support {

class PtySession {
public:
    // With `as_job` the program runs as a shell runs a job: in a process
    // group of its own, the terminal's foreground, below a parent that waits
    // for it (so that a stop signal's default action stops it) and ends as it
    // ends. Otherwise it is the session's first process.
    explicit PtySession(std::string_view program, int rows = 25, int columns = 80,
                        const std::vector<std::string>& arguments = {}, bool as_job = false);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // What the terminal answers to the cursor question ESC [ 6 n, as soon as
    // it is asked: by default the top left corner; "" leaves it unanswered.
    void answer_cursor_question_with(std::string answer) { cursor_answer_ = std::move(answer); }

    // Bytes as the keyboard sends them (UTF-8, "\r" for Enter, "\x03" for Ctrl-C).
    void type(std::string_view keys);

    // Reads the terminal's output until `text` has appeared after `from`
    // (an offset into seen()) or the time is up.
    bool wait_for(std::string_view text, int timeout_ms = 10000, std::size_t from = 0);

    // Everything the terminal has shown so far (what the program wrote plus the echo).
    const std::string& seen() const { return seen_; }

    // Waits for the end; the exit code, or -1 after a signal (see end_signal) or a timeout.
    int wait_exit(int timeout_ms = 10000);
    int end_signal() const { return signal_; }

    // The terminal's mode flags, "iflag=… oflag=… cflag=… lflag=…" in hexadecimal.
    std::string terminal_settings() const;

    // The program's process (below its parent when it runs as a job).
    pid_t pid() const;

    // Waits until the program is inside `system_call` (SYS_poll, say) and,
    // if given, its third argument is `third_argument`; false when the time
    // is up. What it writes meanwhile is read (and a cursor question answered).
    bool wait_until_in(long system_call, std::string_view third_argument = {},
                       int timeout_ms = 10000);
    // Until the program waits for input with no time limit (a key, say):
    // every wait of the programs is a ppoll, whose third argument is then null.
    bool wait_until_reading();
    // Until the program is stopped (by SIGSTOP or SIGTSTP, say).
    bool wait_until_stopped() const;

private:
    void read_available(int timeout_ms);
    void answer_cursor_questions();

    int master_ = -1;
    pid_t child_ = -1;
    bool as_job_ = false;
    mutable pid_t program_ = -1;
    std::string seen_;
    std::string cursor_answer_ = "\x1b[1;1R";
    std::size_t questions_answered_up_to_ = 0;  // an offset into seen_
    int signal_ = 0;
    bool exited_ = false;
    int exit_code_ = -1;
};

}  // namespace testing_support
