#pragma once
// Time as it passes for the program. System part (see CMakeLists.txt).
#include <cstdint>

namespace terminal {

// Milliseconds from some fixed moment; never goes back.
std::int64_t monotonic_ms();

}  // namespace terminal
