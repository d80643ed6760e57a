#pragma once
// The interrupt key (SIGINT) seen only where the program waits for a device.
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

// Waits until fd is ready for `events` (POLLIN, POLLOUT), the interrupt key
// comes, or timeout_ms passes (negative: no limit).
Wait wait_ready(int fd, short events, int timeout_ms = -1);

}  // namespace terminal
