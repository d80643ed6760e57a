#pragma once
// The numbers a console program stops with: the run-time error in its
// message and its exit code. A read or write that the system fails gives
// the system's own error number instead.
namespace console {

// A file or pipe took fewer bytes than were written to it: the disk is full.
inline constexpr int disk_write_error = 101;
// An input item that is no number of the type read.
inline constexpr int invalid_numeric_format = 106;
inline constexpr int division_by_zero = 200;
inline constexpr int floating_point_overflow = 205;
// The square root of a negative number.
inline constexpr int invalid_floating_point_operation = 207;

// The exit code of a program ended by the interrupt key (no message).
inline constexpr int interrupted_exit_code = 255;

}  // namespace console
