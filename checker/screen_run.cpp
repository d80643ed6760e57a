#include "checker/screen_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "checker/emulated_terminal.h"
#include "checker/process_start.h"
#include "checker/process_watch/process_watch.h"
#include "checker/screen_session.h"

namespace checker {

namespace {

class Session {
public:
    Session(const std::string& program, const Limits& limits) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        winsize size{};
        size.ws_row = screen_rows;
        size.ws_col = screen_columns;
        ioctl(master_, TIOCSWINSZ, &size);
        // Kept open: it tells how much typed input the program has not read,
        // and the line mode the program leaves.
        slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        struct stat device {};
        if (slave_ < 0 || fstat(slave_, &device) != 0) return;
        device_ = device.st_rdev;
        started_ = start_process(program, limits, slave_, slave_, true);
        while (started_.keeper > 0 && report_.program() < 0 && !report_.ended() && report_.take(started_.report)) {
        }
    }

    ~Session() {
        if (started_.keeper > 0) {
            if (!report_.ended()) stop_run(started_.keeper);
            while (report_.take(started_.report)) {
            }
            reap(started_);
        }
        if (master_ >= 0) close(master_);
        if (slave_ >= 0) close(slave_);
    }

    bool started() const { return report_.program() > 0; }

    // A key typed; the next settle waits until the program has taken it.
    void press(const std::string& keys) {
        blocked_before_key_ = times_blocked();
        type(keys);
    }

    void type(const std::string& keys) {
        ++typed_;
        std::size_t sent = 0;
        while (sent < keys.size()) {
            const ssize_t put = write(master_, keys.data() + sent, keys.size() - sent);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return;
            sent += static_cast<std::size_t>(put);
        }
    }

    // Reads until the program has ended or waits for a key, having taken
    // the last one, and all it wrote before is on the screen; false when it
    // ended by a limit.
    bool settle() {
        long quiet_since = cpu_ms();
        waits_ = false;
        for (;;) {
            if (ended()) return drain(), !ran_out();
            if (waiting_still_after_drain()) return waits_ = true;
            if (cpu_ms() - quiet_since >= quiet_time.count()) return true;
            if (read_some(10)) quiet_since = cpu_ms();
        }
    }

    // Waits for the end, reading what still comes; a program waiting for
    // another key is stopped, and so reported.
    Run finish() {
        bool waits = false;
        while (!ended()) {
            if (!waits && waiting_still_after_drain()) {
                waits = true;
                stop_run(started_.keeper);
            }
            read_some(10);
        }
        drain();
        Run run;
        report_.end_of(run);
        if (waits) run.end = Run::End::waiting_for_key;
        return run;
    }

    Screen screen() const {
        Screen shown = terminal_.screen();
        shown.waits = waits_;
        termios mode{};
        if (tcgetattr(slave_, &mode) == 0) {
            shown.state.echo = (mode.c_lflag & ECHO) != 0;
            shown.state.canonical = (mode.c_lflag & ICANON) != 0;
        }
        return shown;
    }

private:
    bool ended() {
        if (started_.keeper < 0) return true;
        pollfd watched{started_.report, POLLIN, 0};
        while (!report_.ended() && poll(&watched, 1, 0) > 0 && report_.take(started_.report)) {
        }
        return report_.ended();
    }

    bool ran_out() const {
        Run run;
        report_.end_of(run);
        return run.end == Run::End::timed_out;
    }

    long cpu_ms() const { return process_watch::tree_usage(started_.keeper).cpu_ms; }

    // The program's own processes, the keeper left out.
    long times_blocked() const {
        long count = 0;
        for (const pid_t each : process_watch::descendants_of(started_.keeper))
            count += process_watch::times_blocked(each);
        return count;
    }

    bool waiting_for_key() const {
        if (unread_input() != 0) return false;
        for (const pid_t each : process_watch::descendants_of(started_.keeper))
            if (process_watch::waiting_on_terminal(each, device_)) return true;
        return false;
    }

    bool read_some(int timeout_ms) {
        pollfd watched{master_, POLLIN, 0};
        if (poll(&watched, 1, timeout_ms) <= 0) return false;
        if (take_output()) return true;
        if (timeout_ms > 0) usleep(static_cast<useconds_t>(timeout_ms) * 1000);  // closed: no busy loop
        return false;
    }

    bool take_output() {
        char chunk[8192];
        const ssize_t got = read(master_, chunk, sizeof chunk);
        if (got <= 0) return false;
        // The terminal's answers (the cursor's place, say) go back to the program.
        if (const std::string answers = terminal_.feed(std::string_view(chunk, static_cast<std::size_t>(got)));
            !answers.empty())
            type(answers);
        return true;
    }

    // The program's output is handed over by the kernel's worker, later than
    // its write returns: a read that finds nothing first waits for that
    // worker, so one that would block has everything written before it.
    void drain() {
        const int flags = fcntl(master_, F_GETFL);
        fcntl(master_, F_SETFL, flags | O_NONBLOCK);
        while (take_output()) {
        }
        fcntl(master_, F_SETFL, flags);
    }

    // Waiting for a key with the last one taken, seen before and after the
    // output is drained with no run between (blocked as often, nothing typed
    // back to it meanwhile): the screen shows all the program wrote for it.
    // In the terminal's line mode the terminal itself takes a key that ends
    // no line: the program's read goes on waiting, never woken by it.
    bool waiting_still_after_drain() {
        const long blocked = times_blocked();
        if ((blocked == blocked_before_key_ && !line_mode()) || !waiting_for_key()) return false;
        const long typed = typed_;
        drain();
        return typed_ == typed && waiting_for_key() && times_blocked() == blocked;
    }

    bool line_mode() const {
        termios mode{};
        return tcgetattr(slave_, &mode) == 0 && (mode.c_lflag & ICANON) != 0;
    }

    int unread_input() const {
        int count = 0;
        return ioctl(slave_, FIONREAD, &count) == 0 ? count : 0;
    }

    EmulatedTerminal terminal_;
    int master_ = -1;
    int slave_ = -1;
    dev_t device_ = 0;
    Started started_;
    Report report_;
    bool waits_ = false;  // the last settle found the program waiting for a key
    long blocked_before_key_ = -2;
    long typed_ = 0;  // writes to the program, the terminal's answers among them
};

}  // namespace

ScreenRun run_on_screen(const std::string& program, const std::vector<std::string>& keys, const Limits& limits) {
    ScreenRun run;
    Session session(program, limits);
    if (!session.started()) {
        run.end = session.finish();
        return run;
    }
    return take_screens(session, keys);
}

}  // namespace checker
