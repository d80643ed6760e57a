#include "terminal/raw_mode.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "terminal/clock.h"
#include "terminal/control_bytes.h"
#include "terminal/interrupt.h"
#include "terminal/posix/repaint_notice.h"
#include "terminal/posix/stop_request.h"

namespace terminal {
namespace {

// How often a program in the background looks whether it is the foreground.
constexpr int foreground_look_ms = 100;

// A terminal nobody reads holds the farewell this long at most, also when
// signals come one after another while it is being given back.
constexpr int farewell_limit_ms = 500;

enum class State { off, on, leaving };

int terminal_fd = -1;
// The terminal opened once more for the farewell alone, without blocking.
int farewell_fd = -1;
termios earlier{};
termios raw_settings{};
InterruptKey interrupt_key = InterruptKey::signal;
std::string_view farewell;
bool repaints = false;
std::atomic<State> state{State::off};
// Whether the terminal has raw mode's settings: false while the program is
// stopped, and while it runs in the background.
std::atomic<bool> taken{false};
std::atomic<std::int64_t> farewell_deadline{0};  // 0: no farewell begun

// Bytes that waited when the terminal was taken, gone through the earlier
// settings' line mode; and whether that mode made each typed CR an LF.
std::atomic<std::size_t> typed_ahead{0};
bool line_mode_made_cr_lf = false;

// A question the terminal has not answered yet (see expect_answer).
std::atomic<bool> answer_expected{false};
char answer_end = 0;
int answer_limit_ms = 0;

// Safe inside a signal handler, as everything below that a handler calls.
bool in_foreground() { return tcgetpgrp(terminal_fd) == getpgrp(); }

termios raw_from(const termios& found) {
    termios settings = found;
    settings.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    settings.c_oflag &= ~OPOST;
    settings.c_cflag &= ~(CSIZE | PARENB);
    settings.c_cflag |= CS8;
    settings.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN);
    if (interrupt_key == InterruptKey::signal) {
        // What was drawn before the key still reaches the screen.
        settings.c_lflag |= ISIG | NOFLSH;
        settings.c_cc[VQUIT] = _POSIX_VDISABLE;
        settings.c_cc[VSUSP] = _POSIX_VDISABLE;
    } else {
        settings.c_lflag &= ~ISIG;
    }
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    return settings;
}

// Raw mode on, the settings found kept for the hand-back (the shell's, as it
// gives the terminal now), and the keys that already wait counted. Returns
// 0 or the system's error number. From the background the system stops the
// program first (SIGTTOU), and the continue that brings it to the
// foreground takes the terminal (see go_on).
int take_terminal() {
    if (taken) return 0;
    if (tcgetattr(terminal_fd, &earlier) != 0) return errno;
    raw_settings = raw_from(earlier);
    // Counted before the change: a key typed after it is never taken for
    // one typed ahead. (In line mode only whole lines count, and every LF
    // ends one.)
    int waiting = 0;
    if (ioctl(terminal_fd, FIONREAD, &waiting) != 0) waiting = 0;
    if (tcsetattr(terminal_fd, TCSANOW, &raw_settings) != 0) return errno;
    line_mode_made_cr_lf = (earlier.c_iflag & ICRNL) != 0 && (earlier.c_iflag & IGNCR) == 0;
    typed_ahead = static_cast<std::size_t>(waiting);
    farewell_deadline = 0;
    taken = true;
    if (repaints) repaint_notice::note();
    return 0;
}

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

// The answer to a question still open, read while the terminal is raw, so
// that the line mode after it neither echoes it nor hands it to the shell.
// What was typed before it goes too: nothing can be put back.
void take_answer() {
    if (!answer_expected.exchange(false)) return;
    const std::int64_t deadline = monotonic_ms() + answer_limit_ms;
    for (;;) {
        const std::int64_t time_left = deadline - monotonic_ms();
        if (time_left <= 0) return;
        pollfd watched{terminal_fd, POLLIN, 0};
        const timespec limit{time_left / 1000, (time_left % 1000) * 1000000L};
        const int ready = ppoll(&watched, 1, &limit, nullptr);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return;
        char bytes[64];
        const ssize_t got = read(terminal_fd, bytes, sizeof bytes);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        for (ssize_t i = 0; i < got; ++i)
            if (bytes[i] == answer_end) return;
    }
}

// The farewell and the earlier settings, while raw mode is on or being
// left (a signal may come in the middle of leaving).
void give_back_terminal() {
    if (state == State::off || !taken) return;
    const int saved_errno = errno;
    write_farewell();
    take_answer();
    tcsetattr(terminal_fd, TCSANOW, &earlier);
    taken = false;
    errno = saved_errno;
}

bool is_fault(int signal_number) {
    return signal_number == SIGSEGV || signal_number == SIGBUS || signal_number == SIGFPE ||
           signal_number == SIGILL;
}

void end_by_signal(int signal_number, siginfo_t* info, void*);
void stop_as_found(int signal_number, siginfo_t*, void*);
void go_on_after_continue(int, siginfo_t*, void*);
void note_resize(int, siginfo_t*, void*);

using Handler = void (*)(int, siginfo_t*, void*);

// A signal that raw mode handles while it is on, the action it replaced,
// and its own.
struct HandledSignal {
    struct sigaction replaced {};
    struct sigaction own {};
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

// After a stop, or a continue that called one off: the terminal taken again
// when the program is in the foreground; in the background it stays as the
// shell has it, until the continue that brings the program back.
void go_on() {
    if (state != State::on) return;
    if (in_foreground())
        take_terminal();
    else
        repaint_notice::note();  // ends the wait for a key, which must not look at the terminal now
}

// The stop signal left to its default action, until the continue after it.
volatile std::sig_atomic_t stopped_by_default = 0;

void own_handler_back() {
    const int signal_number = stopped_by_default;
    if (signal_number == 0) return;
    stopped_by_default = 0;
    sigaction(signal_number, &handled_signals[static_cast<std::size_t>(signal_number)].own, nullptr);
}

// Also after a continue that called a stop off (see stop_as_found).
void go_on_after_continue(int, siginfo_t*, void*) {
    const int saved_errno = errno;
    own_handler_back();
    go_on();
    errno = saved_errno;
}

// Whether a shell controls the program's process group: its parent is in
// another group of the same session. The system drops a stop signal's
// default action in a group that none controls.
bool shell_controls_group() {
    const pid_t parent = getppid();
    return getpgid(parent) != getpgrp() && getsid(parent) == getsid(0);
}

// SIGCONT is blocked in the stop's handler (see install).
bool continue_pending() {
    sigset_t pending;
    return sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) == 1;
}

// A stop by SIGTTIN or SIGTTOU (a background program at the terminal, or
// sent from outside): while the program is stopped the terminal is as it was
// found. The system removes a pending stop signal when a continue comes, and
// a pending continue when a stop signal is sent: so under a shell the signal
// is sent again first, under its default action, and waits (blocked here)
// until this handler returns; a continue that comes meanwhile removes it and
// then takes the terminal again (go_on_after_continue). Only a continue in
// the moment between the look at the pending ones and the sending is lost
// (SIGTSTP, which people send, has no such moment: stop_request.h). In a
// group that no shell controls the stop is SIGSTOP, sent last, which stops
// at once.
void stop_as_found(int signal_number, siginfo_t*, void*) {
    const int saved_errno = errno;
    const pid_t process = getpid();
    const pid_t thread = gettid();
    const bool by_default = shell_controls_group();
    if (by_default) {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        stopped_by_default = signal_number;
        sigaction(signal_number, &action, nullptr);
        if (!continue_pending()) syscall(SYS_tgkill, process, thread, signal_number);
    }
    if (!continue_pending()) {
        give_back_terminal();
        if (!by_default && !continue_pending()) syscall(SYS_tgkill, process, thread, SIGSTOP);
    }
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
    struct sigaction& action = signal.own;
    action = {};
    action.sa_sigaction = handler;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    // An ending handler runs alone: the next signal finds the terminal given back.
    if (handler == end_by_signal)
        sigfillset(&action.sa_mask);
    else
        sigemptyset(&action.sa_mask);
    // Giving the terminal back from the background must not stop the program.
    sigaddset(&action.sa_mask, SIGTTOU);
    if (handler == stop_as_found) sigaddset(&action.sa_mask, SIGCONT);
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
    // SIGTSTP, which comes from outside alone (the suspend key is off), is
    // held for the waits instead (see stop_request.h).
    for (const int signal_number : {SIGTTIN, SIGTTOU}) install(signal_number, stop_as_found);
    install(SIGCONT, go_on_after_continue);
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

// The stop asked from outside: SIGTSTP blocked while raw mode is on, and
// a descriptor that shows it pending.
int stop_fd = -1;
bool stop_blocked_here = false;

sigset_t stop_signal_set() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    return set;
}

void hold_stop_requests() {
    struct sigaction found {};
    // A stop the program's parent set to be ignored stays ignored.
    if (stop_fd >= 0 || sigaction(SIGTSTP, nullptr, &found) != 0 || found.sa_handler == SIG_IGN) return;
    const sigset_t stop = stop_signal_set();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &stop, &before);
    stop_blocked_here = sigismember(&before, SIGTSTP) == 0;
    stop_fd = signalfd(-1, &stop, SFD_NONBLOCK | SFD_CLOEXEC);
}

void release_stop_requests() {
    if (stop_fd >= 0) close(stop_fd);
    stop_fd = -1;
    if (!stop_blocked_here) return;
    stop_blocked_here = false;
    const sigset_t stop = stop_signal_set();
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
}

}  // namespace

namespace stop_request {

int fd() { return stop_fd; }

void act() {
    const sigset_t stop = stop_signal_set();
    sigset_t continue_signal;
    sigemptyset(&continue_signal);
    sigaddset(&continue_signal, SIGCONT);
    // The continue's handler waits until the terminal is taken again here.
    sigset_t before;
    sigprocmask(SIG_BLOCK, &continue_signal, &before);
    if (shell_controls_group()) {
        give_back_terminal();
        // The pending stop takes effect here, unless a continue removed it.
        sigprocmask(SIG_UNBLOCK, &stop, nullptr);
        sigprocmask(SIG_BLOCK, &stop, nullptr);
    } else {
        // The system drops the default action where no shell controls the
        // group: SIGSTOP in its place.
        const timespec at_once{0, 0};
        if (sigtimedwait(&stop, nullptr, &at_once) == SIGTSTP) {
            give_back_terminal();
            if (!continue_pending()) raise(SIGSTOP);
        }
    }
    go_on();
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace stop_request

int enter_raw_mode(int fd, const RawMode& mode) {
    if (!isatty(fd)) return errno;
    terminal_fd = fd;
    farewell = mode.farewell;
    repaints = mode.repaints;
    interrupt_key = mode.interrupt_key;
    open_farewell_terminal(fd);
    repaint_notice::open();

    install_handlers(mode);
    hold_stop_requests();
    state = State::on;
    if (const int error = take_terminal(); error != 0) {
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
    taken = false;
    answer_expected = false;
    farewell_deadline = 0;
    restore_replaced_handlers();
    release_stop_requests();
}

bool take_repaint_due() { return repaint_notice::take(); }

unsigned char erase_character() { return earlier.c_cc[VERASE]; }

void wait_for_foreground() {
    for (;;) {
        if (state != State::on || taken || interrupt_arrived()) return;
        if (in_foreground() && take_terminal() == 0) return;
        // A shell that brings a running job to the foreground sends no
        // signal (bash's fg): a look every so often.
        wait_ready(-1, Direction::write, foreground_look_ms);
    }
}

void restore_typed_ahead(void* bytes, std::size_t count) {
    std::size_t waiting = typed_ahead;
    std::size_t restored = count < waiting ? count : waiting;
    while (!typed_ahead.compare_exchange_weak(waiting, waiting - restored))
        restored = count < waiting ? count : waiting;
    if (!line_mode_made_cr_lf) return;
    auto* byte = static_cast<unsigned char*>(bytes);
    for (std::size_t i = 0; i < restored; ++i)
        if (byte[i] == line_feed) byte[i] = carriage_return;
}

void expect_answer(char last_byte, int time_limit_ms) {
    answer_end = last_byte;
    answer_limit_ms = time_limit_ms;
    answer_expected = true;
}

void answer_came() { answer_expected = false; }

}  // namespace terminal
