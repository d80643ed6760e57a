#pragma once
// The ways a console program ends, and the check that ends every operation.
#include "console/location.h"
#include "console/streams.h"

namespace console {

// Normal end, exit code 0.
[[noreturn]] void end_program();

// The run-time error stop: "Runtime error NNN at XXXX:XXXX." and exit code
// `number` (console/run_time_errors.h names them).
[[noreturn]] void stop_with_error(int number, Where where);

// The same at the statement that calls it, which its location names: an
// exercise's own stop. (Never inlined: it takes its own return address;
// clang would merge two statements' calls.)
#if defined(__clang__)
[[noreturn, gnu::noinline, clang::nomerge]] void stop_with_error(int number);
#else
[[noreturn, gnu::noinline]] void stop_with_error(int number);
#endif

// Ends as end_program does, with exit code 255 and no message: the interrupt key.
[[noreturn]] void end_interrupted();

namespace detail {

// The screen's step of the process's end (terminal/end_order.h) for ends
// bound to the very end: what the console holds handed to them and shown.
// Nothing after a stop.
void show_bound_output_at_end();

// The stop of a failure the streams reported: the interrupt key, or
// io_result.
[[noreturn, gnu::cold]] void stop_for_report(Where where);

// The check that ends every operation: a failure the streams reported
// stops the program here. Inlined: most operations find none.
inline void check(Where where) {
    if (interrupt_seen || io_result != 0) [[unlikely]] stop_for_report(where);
}

}  // namespace detail
}  // namespace console
