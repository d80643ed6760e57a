#include "terminal/raw_mode.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "terminal/clock.h"
#include "terminal/posix/repaint_notice.h"

namespace terminal {
namespace {

// A terminal nobody reads holds the farewell this long at most, also when
// signals come one after another while it is being given back.
constexpr int farewell_limit_ms = 500;

enum class State { off, on, leaving };

int terminal_fd = -1;
// The terminal opened once more for the farewell alone, without blocking.
int farewell_fd = -1;
termios earlier{};
termios raw_settings{};
std::string_view farewell;
bool repaints = false;
std::atomic<State> state{State::off};
std::atomic<std::int64_t> farewell_deadline{0};  // 0: no farewell begun

// Safe inside a signal handler, as everything below that a handler calls.
void write_farewell() {
    const char* next = farewell.data();
    std::size_t left = farewell.size();
    std::int64_t none = 0;
    farewell_deadline.compare_exchange_strong(none, monotonic_ms() + farewell_limit_ms);
    const std::int64_t deadline = farewell_deadline;
    while (left > 0 && farewell_fd >= 0) {
        const std::int64_t time_left = deadline - monotonic_ms();
        if (time_left <= 0) return;
        pollfd watched{farewell_fd, POLLOUT, 0};
        const int ready = poll(&watched, 1, static_cast<int>(time_left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return;
        const ssize_t put = write(farewell_fd, next, left);
        if (put < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (put <= 0) return;
        next += put;
        left -= static_cast<std::size_t>(put);
    }
}

// The farewell and the earlier settings, while raw mode is on or being
// left (a signal may come in the middle of leaving).
void give_back_terminal() {
    if (state == State::off) return;
    const int saved_errno = errno;
    write_farewell();
    tcsetattr(terminal_fd, TCSANOW, &earlier);
    errno = saved_errno;
}

bool is_fault(int signal_number) {
    return signal_number == SIGSEGV || signal_number == SIGBUS || signal_number == SIGFPE ||
           signal_number == SIGILL;
}

void end_by_signal(int signal_number, siginfo_t* info, void*);
void stop_as_found(int signal_number, siginfo_t*, void*);
void resume_raw_mode(int, siginfo_t*, void*);
void note_resize(int, siginfo_t*, void*);

using Handler = void (*)(int, siginfo_t*, void*);

// A signal that raw mode handles while it is on, and the action it replaced.
struct HandledSignal {
    Handler handler = nullptr;
    struct sigaction replaced {};
    bool installed = false;
};

// By signal number.
std::array<HandledSignal, NSIG> handled_signals;

void put_back(int signal_number) {
    HandledSignal& signal = handled_signals[static_cast<std::size_t>(signal_number)];
    if (!signal.installed) return;
    sigaction(signal_number, &signal.replaced, nullptr);
    signal.installed = false;
}

void end_by_signal(int signal_number, siginfo_t* info, void*) {
    give_back_terminal();
    // Its own earlier action back first, whatever else is left: the signal
    // sent again must not come back here.
    put_back(signal_number);
    // A fault happens again when the handler returns, now under the earlier
    // handling (a sanitizer's report, or the core dump); a sent signal is sent again.
    if (!is_fault(signal_number) || info->si_code <= 0) raise(signal_number);
}

// After a stop: raw mode on again, and a repaint due.
void go_on_in_raw_mode() {
    if (state != State::on) return;
    farewell_deadline = 0;
    tcsetattr(terminal_fd, TCSANOW, &raw_settings);
    if (repaints) repaint_notice::note();
}

void resume_raw_mode(int, siginfo_t*, void*) {
    const int saved_errno = errno;
    go_on_in_raw_mode();
    errno = saved_errno;
}

// A stop from outside (kill -TSTP, then fg in the shell; a background
// program at the terminal): while the program is stopped the terminal is as
// it was found. SIGSTOP, since the system drops the others in a process
// group that no shell controls. The suspend key itself is off in raw mode.
void stop_as_found(int, siginfo_t*, void*) {
    const int saved_errno = errno;
    give_back_terminal();
    raise(SIGSTOP);
    go_on_in_raw_mode();
    errno = saved_errno;
}

void note_resize(int, siginfo_t*, void*) { repaint_notice::note(); }

// Every signal whose default is to end the program. A broken pipe the
// console ignores, and a signal already ignored stays so.
constexpr int named_ending_signals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,
    SIGPWR,  SIGSYS,
};

void install(int signal_number, Handler handler) {
    HandledSignal& signal = handled_signals[static_cast<std::size_t>(signal_number)];
    signal.installed = false;
    if (sigaction(signal_number, nullptr, &signal.replaced) != 0) return;
    // A signal the program's parent set to be ignored stays ignored.
    if (signal.replaced.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_sigaction = handler;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    // An ending handler runs alone: the next signal finds the terminal given back.
    if (handler == end_by_signal)
        sigfillset(&action.sa_mask);
    else
        sigemptyset(&action.sa_mask);
    // Giving the terminal back from the background must not stop the program.
    sigaddset(&action.sa_mask, SIGTTOU);
    signal.handler = handler;
    signal.installed = sigaction(signal_number, &action, nullptr) == 0;
}

void install_handlers(const RawMode& mode) {
    for (const int signal_number : named_ending_signals) {
        // As a signal the interrupt key belongs to the console (or the screen's break).
        if (signal_number == SIGINT && mode.interrupt_key == InterruptKey::signal) continue;
        install(signal_number, end_by_signal);
    }
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
        install(signal_number, end_by_signal);
    for (const int signal_number : {SIGTSTP, SIGTTIN, SIGTTOU}) install(signal_number, stop_as_found);
    install(SIGCONT, resume_raw_mode);
    if (mode.repaints) install(SIGWINCH, note_resize);
}

void restore_replaced_handlers() {
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) put_back(signal_number);
}

void open_farewell_terminal(int fd) {
    if (farewell.empty() || farewell_fd >= 0) return;
    char name[256];
    if (ttyname_r(fd, name, sizeof name) != 0) return;
    farewell_fd = open(name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

void restore_at_exit() { leave_raw_mode(); }

}  // namespace

int enter_raw_mode(int fd, const RawMode& mode) {
    if (tcgetattr(fd, &earlier) != 0) return errno;
    terminal_fd = fd;
    farewell = mode.farewell;
    repaints = mode.repaints;
    open_farewell_terminal(fd);
    if (repaints) repaint_notice::open();

    termios settings = earlier;
    settings.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    settings.c_oflag &= ~OPOST;
    settings.c_cflag &= ~(CSIZE | PARENB);
    settings.c_cflag |= CS8;
    settings.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN);
    if (mode.interrupt_key == InterruptKey::signal) {
        // What was drawn before the key still reaches the screen.
        settings.c_lflag |= ISIG | NOFLSH;
        settings.c_cc[VQUIT] = _POSIX_VDISABLE;
        settings.c_cc[VSUSP] = _POSIX_VDISABLE;
    } else {
        settings.c_lflag &= ~ISIG;
    }
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;

    raw_settings = settings;
    install_handlers(mode);
    static const bool registered = std::atexit(restore_at_exit) == 0;
    (void)registered;
    state = State::on;
    if (tcsetattr(fd, TCSANOW, &settings) != 0) {
        const int error = errno;
        leave_raw_mode();
        return error;
    }
    return 0;
}

void leave_raw_mode() {
    if (state != State::on) return;
    state = State::leaving;
    give_back_terminal();
    state = State::off;
    farewell_deadline = 0;
    restore_replaced_handlers();
}

bool take_repaint_due() { return repaint_notice::take(); }

unsigned char erase_character() { return earlier.c_cc[VERASE]; }

}  // namespace terminal
