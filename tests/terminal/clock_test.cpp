// The monotonic clock counts milliseconds across seconds and never goes back.
#include "terminal/clock.h"

#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <cstdint>

namespace {

TEST(MonotonicClock, CountsMillisecondsAndNeverGoesBack) {
    // Paced by the standard library's steady clock, not by the one under test.
    const auto start = std::chrono::steady_clock::now();
    const std::int64_t first = terminal::monotonic_ms();
    std::int64_t last = first;
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1500)) {
        const timespec pause{0, 10000000};
        nanosleep(&pause, nullptr);
        const std::int64_t now = terminal::monotonic_ms();
        ASSERT_GE(now, last);
        last = now;
    }
    // Generous above: a busy machine may wake the last pause late.
    EXPECT_GE(last - first, 1400);
    EXPECT_LE(last - first, 3000);
}

}  // namespace
