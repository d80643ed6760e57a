#include "terminal/posix/repaint_notice.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace terminal::repaint_notice {
namespace {

struct RepaintNotice {
    int pipe_ends[2] = {-1, -1};
    std::atomic<bool> due{false};
};

RepaintNotice state;

}  // namespace

void open() {
    if (state.pipe_ends[0] >= 0) return;
    if (pipe2(state.pipe_ends, O_CLOEXEC | O_NONBLOCK) != 0) state.pipe_ends[0] = -1;
}

void note() {
    const int saved_errno = errno;
    state.due = true;
    if (state.pipe_ends[1] >= 0) {
        // A full pipe wakes the wait already.
        const ssize_t written = write(state.pipe_ends[1], "", 1);
        (void)written;
    }
    errno = saved_errno;
}

bool due() { return state.due; }

int wake_fd() { return state.pipe_ends[0]; }

bool take() {
    char drained[64];
    if (state.pipe_ends[0] >= 0)
        while (read(state.pipe_ends[0], drained, sizeof drained) > 0) {
        }
    return state.due.exchange(false);
}

}  // namespace terminal::repaint_notice
