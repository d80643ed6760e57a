#include "terminal/posix/hand_back.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "terminal/clock.h"

namespace terminal::hand_back {
namespace {

// A terminal nobody reads holds the farewell this long at most.
constexpr int farewell_limit_ms = 500;

struct HandBack {
    int fd = -1;
    // The terminal opened once more for the farewell alone, without blocking.
    int farewell_fd = -1;
    std::string_view farewell;
    termios found{};
    bool found_kept = false;
    std::atomic<bool> taken{false};
    // A question the terminal has not answered yet (see expect_answer).
    std::atomic<bool> answer_expected{false};
    char answer_end = 0;
    int answer_limit_ms = 0;
};

HandBack state;

void write_farewell() {
    const char* next = state.farewell.data();
    std::size_t left = state.farewell.size();
    const std::int64_t deadline = monotonic_ms() + farewell_limit_ms;
    while (left > 0 && state.farewell_fd >= 0) {
        const std::int64_t time_left = deadline - monotonic_ms();
        if (time_left <= 0) return;
        pollfd watched{state.farewell_fd, POLLOUT, 0};
        const int ready = poll(&watched, 1, static_cast<int>(time_left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return;
        const ssize_t put = write(state.farewell_fd, next, left);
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
    if (!state.answer_expected.exchange(false)) return;
    const std::int64_t deadline = monotonic_ms() + state.answer_limit_ms;
    for (;;) {
        const std::int64_t time_left = deadline - monotonic_ms();
        if (time_left <= 0) return;
        pollfd watched{state.fd, POLLIN, 0};
        const timespec limit{time_left / 1000, (time_left % 1000) * 1000000L};
        const int ready = ppoll(&watched, 1, &limit, nullptr);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return;
        char bytes[64];
        const ssize_t got = read(state.fd, bytes, sizeof bytes);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return;
        for (ssize_t i = 0; i < got; ++i)
            if (bytes[i] == state.answer_end) return;
    }
}

}  // namespace

void prepare(int fd, std::string_view farewell) {
    state.fd = fd;
    state.farewell = farewell;
    if (farewell.empty() || state.farewell_fd >= 0) return;
    char name[256];
    if (ttyname_r(fd, name, sizeof name) != 0) return;
    state.farewell_fd = open(name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

int keep_found() {
    if (state.found_kept) return 0;
    if (tcgetattr(state.fd, &state.found) != 0) return errno;
    state.found_kept = true;
    return 0;
}

const termios& found() { return state.found; }

void mark_taken() { state.taken = true; }

bool taken() { return state.taken; }

void give_back() {
    const int saved_errno = errno;
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    if (state.taken) {
        write_farewell();
        take_answer();
        tcsetattr(state.fd, TCSANOW, &state.found);
        state.found_kept = false;
        state.taken = false;
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    errno = saved_errno;
}

void expect_answer(char last_byte, int time_limit_ms) {
    state.answer_end = last_byte;
    state.answer_limit_ms = time_limit_ms;
    state.answer_expected = true;
}

void answer_came() { state.answer_expected = false; }

void forget() {
    state.taken = false;
    state.found_kept = false;
    state.answer_expected = false;
}

}  // namespace terminal::hand_back
