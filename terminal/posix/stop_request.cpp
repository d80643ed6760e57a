#include "terminal/posix/stop_request.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>

#include "terminal/posix/hand_back.h"

namespace terminal::stop_request {
namespace {

constexpr int stop_signals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

struct StopRequests {
    int fd = -1;
    // The stop signals blocked here (not ignored, not blocked before).
    sigset_t held;
};

StopRequests state = [] {
    StopRequests requests;
    sigemptyset(&requests.held);
    return requests;
}();

bool any_pending() {
    sigset_t pending;
    if (sigpending(&pending) != 0) return false;
    for (const int signal_number : stop_signals)
        if (sigismember(&state.held, signal_number) == 1 && sigismember(&pending, signal_number) == 1)
            return true;
    return false;
}

// Where the program leads its group and its parent is outside its
// session, the group surely has no parent that could continue it.
bool surely_orphaned() { return getpgrp() == getpid() && getsid(getppid()) != getsid(0); }

}  // namespace

void hold() {
    if (state.fd >= 0) return;
    sigset_t before;
    sigprocmask(SIG_BLOCK, nullptr, &before);
    sigemptyset(&state.held);
    for (const int signal_number : stop_signals) {
        struct sigaction found {};
        if (sigaction(signal_number, nullptr, &found) != 0 || found.sa_handler == SIG_IGN) continue;
        if (sigismember(&before, signal_number) == 1) continue;
        sigaddset(&state.held, signal_number);
    }
    sigprocmask(SIG_BLOCK, &state.held, nullptr);
    state.fd = signalfd(-1, &state.held, SFD_NONBLOCK | SFD_CLOEXEC);
}

void release() {
    if (state.fd >= 0) close(state.fd);
    state.fd = -1;
    sigprocmask(SIG_UNBLOCK, &state.held, nullptr);
    sigemptyset(&state.held);
}

int fd() { return state.fd; }

bool shell_controls_group() {
    const pid_t parent = getppid();
    return getpgid(parent) != getpgrp() && getsid(parent) == getsid(0);
}

bool ask() {
    if (sigismember(&state.held, SIGTTOU) != 1) return false;
    return kill(getpid(), SIGTTOU) == 0;
}

void let_through() {
    if (!any_pending()) return;
    // Where the stop is surely dropped the terminal stays as it is.
    if (!surely_orphaned()) hand_back::give_back();
    // A pending stop takes effect here, unless a continue removed it.
    sigprocmask(SIG_UNBLOCK, &state.held, nullptr);
    sigprocmask(SIG_BLOCK, &state.held, nullptr);
}

}  // namespace terminal::stop_request
