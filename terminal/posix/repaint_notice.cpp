/*
 * Pairs an atomic flag with a non-blocking pipe: a note sets the flag and then writes a byte, and
 * a take drains the bytes before it clears the flag.
 */
#include "terminal/posix/repaint_notice.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace terminal::repaint_notice {
namespace {

int pipe_ends[2] = {-1, -1};
std::atomic<bool> flag{false};

}  // namespace

void open() {
    if (pipe_ends[0] < 0 && pipe2(pipe_ends, O_CLOEXEC | O_NONBLOCK) != 0) pipe_ends[0] = -1;
}

void note() {
    // The interrupted code may be about to read errno, which write can change.
    const int saved_errno = errno;
    flag = true;
    if (pipe_ends[1] >= 0) {
        // A full pipe wakes the wait already.
        const ssize_t written = write(pipe_ends[1], "", 1);
        (void)written;
    }
    errno = saved_errno;
}

bool due() { return flag; }

int wake_fd() { return pipe_ends[0]; }

bool take() {
    char drained[64];
    if (pipe_ends[0] >= 0)
        while (read(pipe_ends[0], drained, sizeof drained) > 0) {
        }
    return flag.exchange(false);
}

}  // namespace terminal::repaint_notice
