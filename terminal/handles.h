#pragma once
// Standard input and output as byte streams, the way the old machine's handles were.
// System part (see CMakeLists.txt).
#include <cstddef>

#include "terminal/interrupt.h"

namespace terminal {

inline constexpr int standard_input = 0;
inline constexpr int standard_output = 1;
inline constexpr int standard_error = 2;

// What a read or a write did: its outcome is how its wait ended.
//   ready        `count` bytes moved (a read of 0 is the end of input)
//   failed       the system's call failed: `error` is its error number
//   interrupted  the interrupt key came (a write it cut short moved `count`)
//   timed_out    nothing came within the time limit
//   repaint_due  raw mode's repaint came due while waiting (reads only)
// A caller switches over it naming every case, so that none is taken for
// another (a time-out for the end of input, say).
struct Transfer {
    Wait outcome = Wait::ready;
    std::size_t count = 0;
    int error = 0;
};

// Whether a wait that ended so ends the transfer too, before any system call:
// the one place that says it for every system part.
constexpr bool ends_transfer(Wait wait) {
    switch (wait) {
        case Wait::ready:
        case Wait::failed: return false;  // a broken handle: the call reports the error
        case Wait::interrupted:
        case Wait::timed_out:
        case Wait::repaint_due: return true;
    }
    return false;
}

bool is_character_device(int fd);
bool is_terminal(int fd);

// One read of up to `size` bytes; 0 bytes and no error is the end of input.
// Waits interruptibly (see interrupt.h), at most timeout_ms for the first byte.
Transfer read_bytes(int fd, void* buffer, std::size_t size, int timeout_ms = no_time_limit);

// The same without a time limit, the read itself being the wait: one
// system call when no interrupt key waits. Only the interrupt key ends its
// wait early (no other notice does): the console's refills.
Transfer read_bytes_in_one_call(int fd, void* buffer, std::size_t size);

// One write of `size` bytes; the count tells how many the system took
// (also when the interrupt key came and cut it short).
Transfer write_bytes(int fd, const void* buffer, std::size_t size);

// Writes all bytes, retrying after short writes and waiting while a
// non-blocking handle takes nothing; gives up on the first error. Used where
// nothing may be lost and nothing can be reported (the error line).
void write_all(int fd, const void* buffer, std::size_t size);

// A write to a pipe whose reader has gone, or one past the file-size limit,
// becomes an ordinary error (the system's "broken pipe", "file too large")
// in place of a signal that ends the program.
void ignore_write_failure_signals();

}  // namespace terminal
