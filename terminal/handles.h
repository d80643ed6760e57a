#pragma once
// Standard input and output as byte streams, the way the old machine's handles were.
// System part (see CMakeLists.txt).
#include <cstddef>

#include "terminal/interrupt.h"

namespace terminal {

inline constexpr int standard_input = 0;
inline constexpr int standard_output = 1;
inline constexpr int standard_error = 2;

struct Transfer {
    std::size_t count = 0;     // bytes moved
    int error = 0;             // the system's error number, 0 for none
    bool interrupted = false;  // the interrupt key came while waiting
    bool timed_out = false;    // nothing came within the time limit
    bool repaint_due = false;  // raw mode's repaint came due while waiting
};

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
