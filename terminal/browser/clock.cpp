/*
 * Cuts the page clock's fractional milliseconds down to whole ones.
 */
#include "terminal/clock.h"

#include "terminal/browser/page_imports.h"

namespace terminal {

std::int64_t monotonic_ms() { return static_cast<std::int64_t>(course_clock_ms()); }

}  // namespace terminal
