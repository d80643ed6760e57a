#pragma once
// The interrupt key (SIGINT) seen only where the program waits for a device.
// System part (see CMakeLists.txt).
//
// Once held, a key pressed during a computation is noted and noticed at the
// next wait (a read or write of a device), so an operation is never cut in
// half; a key during a wait ends it, and no wait can miss one.

namespace terminal {

// Does nothing when the process started with SIGINT ignored.
void hold_interrupt();

// Whether the interrupt key has come since hold_interrupt.
bool interrupt_arrived();

// repaint_due: raw mode's repaint came due (see raw_mode.h).
enum class Wait { ready, interrupted, timed_out, failed, repaint_due };

// What a handle is waited for.
enum class Direction { read, write };

inline constexpr int no_time_limit = -1;

// Waits until fd is ready for a read or a write, the interrupt key comes,
// a repaint comes due (a wait to read only), or timeout_ms passes (a
// negative one: no limit). A negative fd waits for the time limit and the key alone.
Wait wait_ready(int fd, Direction direction, int timeout_ms = no_time_limit);

}  // namespace terminal
