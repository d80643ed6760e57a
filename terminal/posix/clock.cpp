/*
 * Reads a millisecond clock that setting the system's date does not move.
 */
#include "terminal/clock.h"

#include <time.h>

namespace terminal {

std::int64_t monotonic_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * std::int64_t{1000} + now.tv_nsec / 1000000;
}

}  // namespace terminal
