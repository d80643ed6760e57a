#pragma once
// The page's terminal device (web/site/device.js), as the browser's system
// part reaches it. Every descriptor of the program is this one device:
// standard input, output and error, and the controlling terminal.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace terminal::page {

// What a wait for input ends with: the numbers device.js's waitForInput
// returns (its INPUT_WAIT).
enum class InputWait { ready = 0, interrupted = 1, timed_out = 2, killed = 3 };

// Waits for a key (in line mode a whole line) while the page goes on; a
// negative limit waits without one.
InputWait wait_for_input(int timeout_ms);
// Takes up to `size` bytes of what is ready; 0 at the end of input.
std::size_t take_input(void* buffer, std::size_t size);
void discard_input();
void write_output(const void* bytes, std::size_t size);
// The page's terminal, or a pipe (the device's own mode).
bool is_terminal();
// The run-time error `number` at `offset` in the .wasm, as numbers: the
// page marks the statement without reading the terminal's text.
void report_stop(int number, std::uint32_t offset);
void enter_raw(bool ctrl_c_is_key);
void leave_raw();
void hold_interrupt_key();
bool interrupt_came();
std::string_view program_name();

// A SIGINT the program does not hold ends it as the signal would: no
// handlers run, and the page shows what a shell shows.
[[noreturn]] void die_by_interrupt();

}  // namespace terminal::page
