// The take: raw mode entered and left, and the terminal taken (again after
// every continue) only as its foreground process group. What is given back
// is hand_back.h's, which signal does what signal_table.h's, a stop
// stop_request.h's.
#include "terminal/raw_mode.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "terminal/control_bytes.h"
#include "terminal/interrupt.h"
#include "terminal/posix/hand_back.h"
#include "terminal/posix/repaint_notice.h"
#include "terminal/posix/signal_table.h"
#include "terminal/posix/stop_request.h"
#include "terminal/posix/wait_watch.h"

namespace terminal {
namespace {

// How often a program in the background looks whether it is the foreground.
constexpr int foreground_look_ms = 100;

// take_terminal's answer when the program is not the terminal's foreground.
constexpr int in_background = -1;

struct Take {
    int fd = -1;
    InterruptKey interrupt_key = InterruptKey::signal;
    bool repaints = false;
    // Between enter_raw_mode and leave_raw_mode: a continue takes the terminal again.
    std::atomic<bool> on{false};
    // Bytes that waited when the terminal was taken, gone through the
    // earlier settings' line mode; and whether that mode made each typed CR an LF.
    std::atomic<std::size_t> typed_ahead{0};
    bool line_mode_made_cr_lf = false;
};

Take state;

// Safe inside a signal handler, as everything below that a handler calls.
// A terminal that has hung up has no foreground at all: its error (EIO) is
// the answer, so that a program in the background does not wait for one.
int foreground_or_error() {
    const pid_t foreground = tcgetpgrp(state.fd);
    if (foreground == -1) return errno;
    return foreground == getpgrp() ? 0 : in_background;
}

termios raw_from(const termios& found) {
    termios settings = found;
    settings.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    settings.c_oflag &= ~OPOST;
    settings.c_cflag &= ~(CSIZE | PARENB);
    settings.c_cflag |= CS8;
    settings.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN);
    if (state.interrupt_key == InterruptKey::signal) {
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

int switch_to_raw() {
    if (const int where = foreground_or_error(); where != 0) return where;
    if (const int error = hand_back::keep_found(); error != 0) return error;
    const termios& found = hand_back::found();
    const termios raw_settings = raw_from(found);
    // Counted before the change: a key typed after it is never taken for
    // one typed ahead. (In line mode only whole lines count, and every LF
    // ends one.)
    int waiting = 0;
    if (ioctl(state.fd, FIONREAD, &waiting) != 0) waiting = 0;
    if (tcsetattr(state.fd, TCSANOW, &raw_settings) != 0) return errno;
    state.line_mode_made_cr_lf = (found.c_iflag & ICRNL) != 0 && (found.c_iflag & IGNCR) == 0;
    state.typed_ahead = static_cast<std::size_t>(waiting);
    hand_back::mark_taken();
    if (state.repaints) repaint_notice::note();
    return 0;
}

// Raw mode on, the settings found kept for the hand-back (the shell's, as
// it gives the terminal now), and the keys that already wait counted: all
// of it with every signal held, so that none finds it half done. Returns 0,
// in_background, or the system's error number.
int take_terminal() {
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    const int result = hand_back::taken() ? 0 : switch_to_raw();
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return result;
}

// After a stop, or a continue that called one off: the terminal taken again
// when the program is in the foreground; in the background it stays as the
// shell has it, until the continue that brings the program back.
void go_on() {
    if (!state.on) return;
    // In the background: ends the wait for a key, which must not look at the terminal now.
    if (take_terminal() == in_background) repaint_notice::note();
}

// In the wait that saw a stop pending; the continue's handler runs once the
// terminal is taken again here.
void act_on_stop() {
    sigset_t continue_signal;
    sigset_t before;
    sigemptyset(&continue_signal);
    sigaddset(&continue_signal, SIGCONT);
    sigprocmask(SIG_BLOCK, &continue_signal, &before);
    stop_request::let_through();
    go_on();
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

// As the system treats a program that sets its terminal from the
// background: it stops until it is continued in the foreground, and where
// no shell could continue it the take fails. A program interrupted meanwhile
// goes on without the terminal, to end at its first wait.
int take_at_start() {
    for (;;) {
        const int result = take_terminal();
        if (result != in_background) return result;
        if (interrupt_arrived()) return 0;
        if (!stop_request::shell_controls_group() || !stop_request::ask()) return EIO;
        act_on_stop();
    }
}

}  // namespace

int enter_raw_mode(int fd, const RawMode& mode) {
    if (!isatty(fd)) return errno;
    state.fd = fd;
    state.repaints = mode.repaints;
    state.interrupt_key = mode.interrupt_key;
    hand_back::prepare(fd, mode.farewell);
    repaint_notice::open();
    signal_table::install({.interrupt_ends = mode.interrupt_key == InterruptKey::key,
                           .repaints = mode.repaints,
                           .on_continue = go_on});
    stop_request::hold();
    posix::watch_in_every_wait({stop_request::fd(), act_on_stop});
    state.on = true;
    if (const int error = take_at_start(); error != 0) {
        leave_raw_mode();
        return error;
    }
    return 0;
}

void leave_raw_mode() {
    if (!state.on) return;
    state.on = false;
    hand_back::give_back();
    hand_back::forget();
    signal_table::restore();
    posix::watch_in_every_wait({});
    // A stop still pending takes effect now, the terminal given back.
    stop_request::release();
}

bool has_terminal() { return hand_back::taken(); }

bool take_repaint_due() { return repaint_notice::take(); }

unsigned char erase_character() { return hand_back::found().c_cc[VERASE]; }

void wait_for_foreground() {
    for (;;) {
        if (!state.on || hand_back::taken() || interrupt_arrived()) return;
        if (take_terminal() != in_background) return;
        // A shell that brings a running job to the foreground sends no
        // signal (bash's fg): a look every so often.
        wait_ready(-1, Direction::write, foreground_look_ms);
    }
}

void restore_typed_ahead(void* bytes, std::size_t count) {
    std::size_t waiting = state.typed_ahead;
    std::size_t restored = count < waiting ? count : waiting;
    while (!state.typed_ahead.compare_exchange_weak(waiting, waiting - restored))
        restored = count < waiting ? count : waiting;
    if (!state.line_mode_made_cr_lf) return;
    auto* byte = static_cast<unsigned char*>(bytes);
    for (std::size_t i = 0; i < restored; ++i)
        if (byte[i] == line_feed) byte[i] = carriage_return;
}

void expect_answer(char last_byte, int time_limit_ms) { hand_back::expect_answer(last_byte, time_limit_ms); }

void answer_came() { hand_back::answer_came(); }

}  // namespace terminal
