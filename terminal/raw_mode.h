#pragma once
// A terminal taken over key by key, and given back on every way out.
// System part (see CMakeLists.txt).
#include <cstddef>

namespace terminal {

// What the interrupt key (Ctrl-C) is in raw mode.
enum class InterruptKey {
    signal,  // still raises SIGINT, without flushing what waits on the line
    key,     // an ordinary key, code 3
};

// Puts the terminal `fd` in raw mode: keys byte by byte, no echo, no output
// processing, no flow control (Ctrl-S arrives), the quit and suspend
// characters off (Ctrl-Z arrives as 26), the interrupt key as asked.
//
// The earlier settings come back, after `farewell` is written, at
// leave_raw_mode and at every way out: the program's end (atexit), SIGTERM,
// SIGHUP, SIGQUIT (and SIGINT when Ctrl-C is a key: a SIGINT then comes from
// outside) and the crash signals, whose handlers restore and then let the
// signal do what it did before. A SIGTSTP from outside puts the earlier
// settings back and stops the program; SIGCONT puts raw mode on again (the
// screen is not drawn anew). `farewell` must live as long as the program.
// Returns 0, or the system's error number when `fd` is not a terminal.
int enter_raw_mode(int fd, InterruptKey interrupt_key, const char* farewell = "",
                   std::size_t farewell_size = 0);

// The settings and the signals' handling found before enter_raw_mode back;
// does nothing when not in raw mode. Safe inside a signal handler.
void leave_raw_mode();

// The terminal's erase character as it was set before raw mode (DEL, 127, on
// most terminals), which the keyboard's Backspace key sends.
unsigned char erase_character();

}  // namespace terminal
