#include "terminal/interrupt.h"

#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <csignal>

namespace terminal {
namespace {

volatile std::sig_atomic_t interrupt_flag = 0;
sigset_t wait_mask;  // the mask inside a wait: SIGINT let through
bool holding = false;

void note_interrupt(int) { interrupt_flag = 1; }

}  // namespace

void hold_interrupt() {
    // A program started with the key ignored (in the background of a
    // script, say) keeps ignoring it.
    struct sigaction earlier {};
    sigaction(SIGINT, nullptr, &earlier);
    if (earlier.sa_handler == SIG_IGN) return;

    struct sigaction action {};
    action.sa_handler = note_interrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);

    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGINT);
    sigprocmask(SIG_BLOCK, &block, &wait_mask);
    sigdelset(&wait_mask, SIGINT);
    holding = true;
}

bool interrupt_arrived() {
    if (interrupt_flag) return true;
    if (!holding) return false;
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGINT) == 1;
}

Wait wait_ready(int fd, Direction direction, int timeout_ms) {
    // A key that came already counts, also one still pending: a wait on a
    // handle that is ready at once would not let its signal through.
    if (interrupt_arrived()) return Wait::interrupted;
    pollfd watched{fd, static_cast<short>(direction == Direction::read ? POLLIN : POLLOUT), 0};
    timespec limit{timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
    for (;;) {
        const int result = ppoll(&watched, 1, timeout_ms < 0 ? nullptr : &limit,
                                 holding ? &wait_mask : nullptr);
        if (result > 0) return Wait::ready;
        if (result == 0) return Wait::timed_out;
        if (errno != EINTR) return Wait::failed;
        if (interrupt_flag) return Wait::interrupted;
        // Another signal (a resize, say): wait on.
    }
}

}  // namespace terminal
