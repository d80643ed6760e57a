#include "terminal/raw_mode.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "terminal/handles.h"

namespace terminal {
namespace {

int terminal_fd = -1;
termios earlier{};
termios raw_settings{};
const char* farewell_bytes = nullptr;
std::size_t farewell_count = 0;
std::atomic<bool> raw{false};

bool is_fault(int signal_number) {
    return signal_number == SIGSEGV || signal_number == SIGBUS || signal_number == SIGFPE ||
           signal_number == SIGILL;
}

void restore_and_resend(int signal_number, siginfo_t* info, void*) {
    leave_raw_mode();
    // A fault happens again when the handler returns, now under the earlier
    // handling (a sanitizer's report, or the core dump); a sent signal is sent again.
    if (!is_fault(signal_number) || info->si_code <= 0) raise(signal_number);
}

// A stop from outside (kill -TSTP, then fg in the shell): the shell gets the
// earlier settings while the program is stopped, the program its own again
// when it goes on. The suspend key itself is off in raw mode.
void stop_in_earlier_settings(int, siginfo_t*, void*) {
    const int saved_errno = errno;
    if (raw) tcsetattr(terminal_fd, TCSANOW, &earlier);
    raise(SIGSTOP);
    errno = saved_errno;
}

void resume_raw_settings(int, siginfo_t*, void*) {
    const int saved_errno = errno;
    if (raw) tcsetattr(terminal_fd, TCSANOW, &raw_settings);
    errno = saved_errno;
}

// A signal that raw mode handles while it is on, and the action it replaced.
struct HandledSignal {
    int number;
    void (*handler)(int, siginfo_t*, void*);
    struct sigaction replaced {};
    bool installed = false;
};

HandledSignal handled_signals[] = {
    // The signals that end a program by default, other than a broken pipe
    // (ignored by the console); the interrupt key only when it is a key,
    // since a SIGINT then comes from outside.
    {SIGINT, restore_and_resend},
    {SIGTERM, restore_and_resend},
    {SIGHUP, restore_and_resend},
    {SIGQUIT, restore_and_resend},
    {SIGSEGV, restore_and_resend},
    {SIGBUS, restore_and_resend},
    {SIGFPE, restore_and_resend},
    {SIGILL, restore_and_resend},
    {SIGABRT, restore_and_resend},
    {SIGSYS, restore_and_resend},
    {SIGTSTP, stop_in_earlier_settings},
    {SIGCONT, resume_raw_settings},
};

void install_handlers(InterruptKey interrupt_key) {
    for (HandledSignal& signal : handled_signals) {
        signal.installed = false;
        // As a signal the interrupt key belongs to the console (or the screen's break).
        if (signal.number == SIGINT && interrupt_key == InterruptKey::signal) continue;
        sigaction(signal.number, nullptr, &signal.replaced);
        // A signal the program's parent set to be ignored stays ignored.
        if (signal.replaced.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_sigaction = signal.handler;
        // A stop and its continuation come back to what they cut short.
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(signal.number, &action, nullptr);
        signal.installed = true;
    }
}

void restore_replaced_handlers() {
    for (HandledSignal& signal : handled_signals)
        if (signal.installed) sigaction(signal.number, &signal.replaced, nullptr);
}

void restore_at_exit() { leave_raw_mode(); }

}  // namespace

int enter_raw_mode(int fd, InterruptKey interrupt_key, const char* farewell,
                   std::size_t farewell_size) {
    if (tcgetattr(fd, &earlier) != 0) return errno;
    terminal_fd = fd;
    farewell_bytes = farewell;
    farewell_count = farewell_size;

    termios settings = earlier;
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

    raw_settings = settings;
    install_handlers(interrupt_key);
    static const bool registered = std::atexit(restore_at_exit) == 0;
    (void)registered;
    raw = true;
    if (tcsetattr(fd, TCSANOW, &settings) != 0) {
        const int error = errno;
        leave_raw_mode();
        return error;
    }
    return 0;
}

void leave_raw_mode() {
    if (!raw.exchange(false)) return;
    write_all(terminal_fd, farewell_bytes, farewell_count);
    tcsetattr(terminal_fd, TCSANOW, &earlier);
    restore_replaced_handlers();
}

unsigned char erase_character() { return earlier.c_cc[VERASE]; }

}  // namespace terminal
