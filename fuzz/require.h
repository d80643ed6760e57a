#pragma once
// A fuzz target's check: a failed one is a crash that libFuzzer reports
// with the input that caused it.
#include <cstdlib>

inline void require(bool condition) {
    if (!condition) std::abort();
}
