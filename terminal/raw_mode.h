#pragma once
// The controlling terminal taken over key by key, and given back on every way out.
#include <cstddef>

namespace terminal {

// Opens /dev/tty for reading and writing. Returns the descriptor, or -1 with
// errno set when the process has no controlling terminal.
int open_controlling_terminal();

// Puts the terminal `fd` in raw mode: keys byte by byte, no echo, no output
// processing, no flow control (Ctrl-S arrives), the quit and suspend
// characters off (Ctrl-Z arrives as 26); only the interrupt character still
// raises its signal, and without flushing what waits on the line.
//
// The earlier settings come back, after `farewell` is written, at every way
// out: the program's end (atexit), SIGTERM, SIGHUP, SIGQUIT and the crash
// signals, whose handlers restore and then let the signal do what it did
// before. `farewell` must live as long as the program. Returns false when
// `fd` is not a terminal.
bool enter_raw_mode(int fd, const char* farewell, std::size_t farewell_size);

// The settings found before enter_raw_mode back, once; later calls do nothing.
// Safe inside a signal handler.
void leave_raw_mode();

// The terminal's erase character as it was set before raw mode (DEL, 127, on
// most terminals), which the keyboard's Backspace key sends.
unsigned char erase_character();

}  // namespace terminal
