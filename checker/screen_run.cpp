#include "checker/screen_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>

#include <vterm.h>

#include "checker/process_start.h"

namespace checker {

namespace {

using Clock = std::chrono::steady_clock;

// A program that never waits for input (a busy loop) counts as settled once
// nothing more has come for this long.
constexpr std::chrono::milliseconds quiet_otherwise{500};

struct VTermDeleter {
    void operator()(VTerm* terminal) const { vterm_free(terminal); }
};

std::string colour_name(VTermColor colour, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return "default";
    static constexpr const char* names[16] = {
        "black",     "red",         "green",       "brown",      "blue",         "magenta",
        "cyan",      "light grey",  "dark grey",   "light red",  "light green",  "yellow",
        "light blue", "light magenta", "light cyan", "white"};
    if (VTERM_COLOR_IS_INDEXED(&colour))
        return colour.indexed.idx < 16 ? names[colour.indexed.idx] : std::to_string(colour.indexed.idx);
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.rgb.red, colour.rgb.green, colour.rgb.blue);
    return text;
}

// The process's state letter (S asleep, R running, ...), 0 when it has gone.
char state_of(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The state follows the name in parentheses.
    const auto name_end = line.rfind(')');
    return name_end != std::string::npos && name_end + 2 < line.size() ? line[name_end + 2] : '\0';
}

// Whether the process sleeps in a system call that waits for input with no
// time limit (a wait with one, for the rest of an escape sequence say, goes
// on by itself; one woken but not yet run still shows its call). /proc
// gives the call's number and its arguments.
bool waiting_for_input(pid_t process) {
    if (state_of(process) != 'S') return false;
    std::ifstream file("/proc/" + std::to_string(process) + "/syscall");
    long number = -1;
    std::string argument[6];
    if (!(file >> number >> argument[0] >> argument[1] >> argument[2] >> argument[3] >> argument[4]))
        return false;
    const bool forever = argument[2] == "0x0" || argument[2] == "0xffffffffffffffff";
    switch (number) {
        case SYS_read: return true;
        case SYS_ppoll: return argument[2] == "0x0";
        case SYS_poll: return forever;
        case SYS_select:
        case SYS_pselect6: return argument[4] == "0x0";
        case SYS_epoll_wait:
        case SYS_epoll_pwait: return argument[3] == "0xffffffffffffffff";
        default: return false;
    }
}

// How often the process has blocked: once it has blocked again after a
// key, it has taken the key.
long times_blocked(pid_t process) {
    std::ifstream file("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(file, line))
        if (line.starts_with("voluntary_ctxt_switches:")) return std::stol(line.substr(24));
    return -1;
}

class Session {
public:
    Session(const std::string& program, std::chrono::milliseconds limit) : limit_(limit) {
        terminal_.reset(vterm_new(screen_rows, screen_columns));
        vterm_set_utf8(terminal_.get(), 1);
        screen_ = vterm_obtain_screen(terminal_.get());
        vterm_screen_reset(screen_, 1);
        // The terminal's answers (the cursor's place, say) go back to the program.
        vterm_output_set_callback(
            terminal_.get(),
            [](const char* bytes, size_t count, void* self) {
                static_cast<Session*>(self)->type(std::string(bytes, count));
            },
            this);
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        winsize size{};
        size.ws_row = screen_rows;
        size.ws_col = screen_columns;
        ioctl(master_, TIOCSWINSZ, &size);
        // Kept open: it tells how much typed input the program has not read.
        slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave_ < 0) return;
        child_ = start_process(program, slave_, slave_, true);
    }

    ~Session() {
        if (child_ > 0 && !reaped_) {
            kill(-child_, SIGKILL);
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        if (slave_ >= 0) close(slave_);
    }

    bool started() const { return child_ > 0; }

    // A key typed; the next settle waits until the program has taken it.
    void press(const std::string& keys) {
        blocked_before_key_ = times_blocked(child_);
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

    // Reads until the program has ended or waits for input, having taken
    // the key, and all it wrote before is on the screen; false when the time
    // limit passed first.
    bool settle() {
        const Clock::time_point deadline = Clock::now() + limit_;
        Clock::time_point last = Clock::now();
        for (;;) {
            reap();
            if (reaped_) return drain(), true;
            if (waiting_still_after_drain()) return true;
            const Clock::time_point now = Clock::now();
            if (now - last >= quiet_otherwise) return true;
            if (now > deadline) return false;
            if (read_some(10)) last = Clock::now();
        }
    }

    // Waits for the end, reading what still comes.
    Run finish() {
        const Clock::time_point deadline = Clock::now() + limit_;
        while (!reaped_ && Clock::now() < deadline) {
            read_some(10);
            reap();
        }
        drain();
        Run run;
        set_end(run, reaped_, status_);
        return run;
    }

    Screen screen() const {
        Screen shown;
        for (int row = 0; row < screen_rows; ++row) {
            for (int column = 0; column < screen_columns; ++column) {
                VTermScreenCell cell{};
                vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
                Cell kept;
                for (int at = 0; at < VTERM_MAX_CHARS_PER_CELL && cell.chars[at] != 0; ++at) {
                    char utf8[4];
                    kept.text.append(utf8, encode(cell.chars[at], utf8));
                }
                if (kept.text.empty()) kept.text = " ";
                kept.foreground = colour_name(cell.fg, true);
                kept.background = colour_name(cell.bg, false);
                shown.cells.push_back(kept);
            }
        }
        return shown;
    }

private:
    static std::size_t encode(std::uint32_t code_point, char* out) {
        if (code_point < 0x80) return out[0] = static_cast<char>(code_point), 1;
        if (code_point < 0x800) {
            out[0] = static_cast<char>(0xC0 | (code_point >> 6));
            out[1] = static_cast<char>(0x80 | (code_point & 0x3F));
            return 2;
        }
        out[0] = static_cast<char>(0xE0 | (code_point >> 12));
        out[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code_point & 0x3F));
        return 3;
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
        vterm_input_write(terminal_.get(), chunk, static_cast<size_t>(got));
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

    // Waiting for input with the key taken, seen before and after the output
    // is drained with no run between (blocked as often, nothing typed back to
    // it meanwhile): the screen shows all the program wrote for the key.
    bool waiting_still_after_drain() {
        const auto waiting = [this] { return waiting_for_input(child_) && unread_input() == 0; };
        const long blocked = times_blocked(child_);
        if (blocked == blocked_before_key_ || !waiting()) return false;
        const long typed = typed_;
        drain();
        return typed_ == typed && waiting() && times_blocked(child_) == blocked;
    }

    int unread_input() const {
        int count = 0;
        return ioctl(slave_, FIONREAD, &count) == 0 ? count : 0;
    }

    void reap() {
        if (!reaped_ && waitpid(child_, &status_, WNOHANG) == child_) reaped_ = true;
    }

    std::chrono::milliseconds limit_;
    std::unique_ptr<VTerm, VTermDeleter> terminal_;
    VTermScreen* screen_ = nullptr;
    int master_ = -1;
    int slave_ = -1;
    long blocked_before_key_ = -2;
    long typed_ = 0;  // writes to the program, the terminal's answers among them
    pid_t child_ = -1;
    bool reaped_ = false;
    int status_ = 0;
};

}  // namespace

std::string Screen::row_text(int row) const {
    std::string text;
    for (int column = 0; column < screen_columns; ++column) text += at(row, column).text;
    return text;
}

ScreenRun run_on_screen(const std::string& program, const std::vector<std::string>& keys,
                        std::chrono::milliseconds limit) {
    ScreenRun run;
    Session session(program, limit);
    if (!session.started()) return run;
    for (std::size_t key = 0; key <= keys.size(); ++key) {
        if (key > 0) session.press(keys[key - 1]);
        if (!session.settle()) break;
        run.screens.push_back(session.screen());
    }
    run.end = session.finish();
    return run;
}

}  // namespace checker
