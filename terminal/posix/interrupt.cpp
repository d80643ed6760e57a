#include "terminal/interrupt.h"

#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <csignal>
#include <cstdint>

#include "terminal/clock.h"
#include "terminal/posix/interruptible.h"
#include "terminal/posix/repaint_notice.h"
#include "terminal/posix/wait_watch.h"

namespace terminal {
namespace {

volatile std::sig_atomic_t interrupt_flag = 0;
posix::InterruptJump jump;
posix::WaitWatch every_wait_watch;

void note_interrupt(int) {
    interrupt_flag = 1;
    if (jump.armed) {
        jump.armed = 0;
        siglongjmp(jump.back, 1);
    }
}

}  // namespace

namespace posix {

InterruptJump& interrupt_jump() { return jump; }

void watch_in_every_wait(WaitWatch watch) { every_wait_watch = watch; }

void unblock_interrupt() {
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    sigprocmask(SIG_UNBLOCK, &interrupt, nullptr);
}

}  // namespace posix

void hold_interrupt() {
    // A program started with the key ignored (in the background of a
    // script, say) keeps ignoring it.
    struct sigaction earlier {};
    sigaction(SIGINT, nullptr, &earlier);
    if (earlier.sa_handler == SIG_IGN) return;

    struct sigaction action {};
    action.sa_handler = note_interrupt;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    // A key that came while the parent held it blocked is noted now.
    posix::unblock_interrupt();
}

bool interrupt_arrived() { return interrupt_flag != 0; }

Wait wait_ready(int fd, Direction direction, int timeout_ms) {
    // Only a wait to read ends for a repaint: the one for a key acts on it,
    // while a write's caller would take it for a short write.
    const bool repaint_ends_it = direction == Direction::read;
    if (repaint_ends_it && repaint_notice::due()) return Wait::repaint_due;
    // The notice's pipe wakes the wait also when its signal came just before
    // it; a negative descriptor is not watched.
    const posix::WaitWatch extra = every_wait_watch;
    pollfd watched[] = {
        {fd, static_cast<short>(direction == Direction::read ? POLLIN : POLLOUT), 0},
        {repaint_ends_it ? repaint_notice::wake_fd() : -1, POLLIN, 0},
        {extra.fd, POLLIN, 0},
    };
    constexpr nfds_t count = sizeof watched / sizeof watched[0];
    // A deadline, kept across the signals that cut the wait short.
    const std::int64_t deadline = monotonic_ms() + timeout_ms;
    for (;;) {
        const std::int64_t left = deadline - monotonic_ms();
        const timespec limit{left > 0 ? left / 1000 : 0, left > 0 ? (left % 1000) * 1000000L : 0};
        int result = 0;
        if (!posix::interruptible(
                [&] { result = ppoll(watched, count, timeout_ms < 0 ? nullptr : &limit, nullptr); }))
            return Wait::interrupted;
        if (result > 0 && watched[2].revents != 0) {
            extra.act();  // then wait on
            continue;
        }
        if (result > 0) return watched[0].revents != 0 ? Wait::ready : Wait::repaint_due;
        if (result == 0) return Wait::timed_out;
        if (errno != EINTR) return Wait::failed;
        if (interrupt_arrived()) return Wait::interrupted;
        if (repaint_ends_it && repaint_notice::due()) return Wait::repaint_due;
        // Another signal: wait on.
    }
}

}  // namespace terminal
