#include "terminal/clock.h"

#include <emscripten.h>

namespace terminal {

// The page's clock (performance.now), which never goes back.
std::int64_t monotonic_ms() { return static_cast<std::int64_t>(emscripten_get_now()); }

}  // namespace terminal
