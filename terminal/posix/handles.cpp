#include "terminal/handles.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "terminal/posix/interruptible.h"

namespace terminal {

bool is_character_device(int fd) {
    struct stat status {};
    return fstat(fd, &status) == 0 && S_ISCHR(status.st_mode);
}

bool is_terminal(int fd) { return isatty(fd) == 1; }

namespace {

// One system call on the handle once it is ready in `direction`; a closed
// or broken handle is left to the call itself, which then reports the error.
template <typename SystemCall>
Transfer when_ready(int fd, Direction direction, int timeout_ms, SystemCall call) {
    for (;;) {
        const Wait wait = wait_ready(fd, direction, timeout_ms);
        if (ends_transfer(wait)) return Transfer{wait};
        const ssize_t moved = call();
        if (moved >= 0) return Transfer{Wait::ready, static_cast<std::size_t>(moved)};
        if (errno == EINTR || errno == EAGAIN) continue;
        return Transfer{Wait::failed, 0, errno};
    }
}

}  // namespace

Transfer read_bytes(int fd, void* buffer, std::size_t size, int timeout_ms) {
    return when_ready(fd, Direction::read, timeout_ms, [&] { return read(fd, buffer, size); });
}

// See posix/interruptible.h for why the key is never missed.
Transfer read_bytes_in_one_call(int fd, void* buffer, std::size_t size) {
    for (;;) {
        ssize_t got = 0;
        if (!posix::interruptible([&] { got = read(fd, buffer, size); })) return Transfer{Wait::interrupted};
        if (got >= 0) return Transfer{Wait::ready, static_cast<std::size_t>(got)};
        if (errno == EAGAIN) return read_bytes(fd, buffer, size);  // a non-blocking handle
        if (errno != EINTR) return Transfer{Wait::failed, 0, errno};
    }
}

Transfer write_bytes(int fd, const void* buffer, std::size_t size) {
    Transfer transfer =
        when_ready(fd, Direction::write, no_time_limit, [&] { return write(fd, buffer, size); });
    // A terminal's write that the key cut short: the caller sends the rest
    // and ends, as for a key at the wait.
    if (transfer.outcome == Wait::ready && transfer.count < size && interrupt_arrived())
        transfer.outcome = Wait::interrupted;
    return transfer;
}

void write_all(int fd, const void* buffer, std::size_t size) {
    const char* next = static_cast<const char*>(buffer);
    while (size > 0) {
        const ssize_t put = write(fd, next, size);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && errno == EAGAIN) {
            // A non-blocking handle that is full: wait until it takes bytes
            // again (the interrupt key is not looked at here).
            pollfd watched{fd, POLLOUT, 0};
            poll(&watched, 1, -1);
            continue;
        }
        if (put <= 0) return;
        next += put;
        size -= static_cast<std::size_t>(put);
    }
}

void ignore_write_failure_signals() {
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
}

}  // namespace terminal
