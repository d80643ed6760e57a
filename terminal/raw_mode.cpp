#include "terminal/raw_mode.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <iterator>

#include "terminal/handles.h"

namespace terminal {
namespace {

int terminal_fd = -1;
termios earlier{};
termios raw_settings{};
const char* farewell_bytes = nullptr;
std::size_t farewell_count = 0;
std::atomic<bool> raw{false};

// The signals that end a program by default, other than a broken pipe
// (ignored by the console); the interrupt key only when it is a key, since
// a SIGINT then comes from outside.
constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                  SIGBUS, SIGFPE,  SIGILL, SIGABRT, SIGSYS};
struct sigaction earlier_actions[std::size(ending_signals)];
bool handled[std::size(ending_signals)];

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

void restore_at_exit() { leave_raw_mode(); }

// A stop from outside (kill -TSTP, then fg in the shell): the shell gets the
// earlier settings while the program is stopped, the program its own again
// when it goes on. The suspend key itself is off in raw mode.
constexpr int job_control_signals[] = {SIGTSTP, SIGCONT};
struct sigaction earlier_job_control_actions[std::size(job_control_signals)];
bool job_control_handled[std::size(job_control_signals)];

void stop_in_earlier_settings(int) {
    const int saved_errno = errno;
    if (raw) tcsetattr(terminal_fd, TCSANOW, &earlier);
    raise(SIGSTOP);
    errno = saved_errno;
}

void resume_raw_settings(int) {
    const int saved_errno = errno;
    if (raw) tcsetattr(terminal_fd, TCSANOW, &raw_settings);
    errno = saved_errno;
}

void install_job_control_handlers() {
    for (std::size_t i = 0; i < std::size(job_control_signals); ++i) {
        job_control_handled[i] = false;
        sigaction(job_control_signals[i], nullptr, &earlier_job_control_actions[i]);
        if (earlier_job_control_actions[i].sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = job_control_signals[i] == SIGTSTP ? stop_in_earlier_settings
                                                               : resume_raw_settings;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(job_control_signals[i], &action, nullptr);
        job_control_handled[i] = true;
    }
}

void install_restoring_handlers(InterruptKey interrupt_key) {
    struct sigaction action {};
    action.sa_sigaction = restore_and_resend;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(ending_signals); ++i) {
        handled[i] = false;
        // As a signal the interrupt key belongs to the console (or the screen's break).
        if (ending_signals[i] == SIGINT && interrupt_key == InterruptKey::signal) continue;
        sigaction(ending_signals[i], nullptr, &earlier_actions[i]);
        // A signal the program's parent set to be ignored stays ignored.
        if (earlier_actions[i].sa_handler == SIG_IGN) continue;
        sigaction(ending_signals[i], &action, nullptr);
        handled[i] = true;
    }
}

void restore_earlier_handlers() {
    for (std::size_t i = 0; i < std::size(ending_signals); ++i)
        if (handled[i]) sigaction(ending_signals[i], &earlier_actions[i], nullptr);
    for (std::size_t i = 0; i < std::size(job_control_signals); ++i)
        if (job_control_handled[i])
            sigaction(job_control_signals[i], &earlier_job_control_actions[i], nullptr);
}

}  // namespace

int open_controlling_terminal() { return open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC); }

bool enter_raw_mode(int fd, InterruptKey interrupt_key, const char* farewell,
                    std::size_t farewell_size) {
    if (tcgetattr(fd, &earlier) != 0) return false;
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
    install_restoring_handlers(interrupt_key);
    install_job_control_handlers();
    static const bool registered = std::atexit(restore_at_exit) == 0;
    (void)registered;
    raw = true;
    if (tcsetattr(fd, TCSANOW, &settings) != 0) {
        leave_raw_mode();
        return false;
    }
    return true;
}

void leave_raw_mode() {
    if (!raw.exchange(false)) return;
    write_all(terminal_fd, farewell_bytes, farewell_count);
    tcsetattr(terminal_fd, TCSANOW, &earlier);
    restore_earlier_handlers();
}

unsigned char erase_character() { return earlier.c_cc[VERASE]; }

}  // namespace terminal
