#pragma once
// The interrupt key (SIGINT) seen only where the program waits for a device.
// System part (see CMakeLists.txt).
//
// Once held, SIGINT is blocked everywhere except inside wait_ready: a key
// pressed during a computation stays pending and is noticed at the next wait,
// so an operation is never cut in half and no wait can miss it.

namespace terminal {

// Does nothing when the process started with SIGINT ignored.
void hold_interrupt();

// Whether the interrupt key has come since hold_interrupt, also one still pending.
bool interrupt_arrived();

enum class Wait { ready, interrupted, timed_out, failed };

// What a handle is waited for.
enum class Direction { read, write };

inline constexpr int no_time_limit = -1;

// Waits until fd is ready for a read or a write, the interrupt key comes,
// or timeout_ms passes (a negative one: no limit).
Wait wait_ready(int fd, Direction direction, int timeout_ms = no_time_limit);

}  // namespace terminal
