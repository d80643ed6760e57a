#pragma once
// A terminal taken over key by key, and given back on every way out.
// System part (see CMakeLists.txt).
#include <string_view>

namespace terminal {

// What the interrupt key (Ctrl-C) is in raw mode.
enum class InterruptKey {
    signal,  // still raises SIGINT, without flushing what waits on the line
    key,     // an ordinary key, code 3
};

struct RawMode {
    InterruptKey interrupt_key = InterruptKey::signal;
    // What the terminal is sent before its settings come back (colours
    // reset, cursor shown); must live as long as the program.
    std::string_view farewell;
    // Whether continuing after a stop and a change of the window's size
    // make a repaint due (take_repaint_due): for a program that draws.
    bool repaints = false;
};

// Puts the terminal `fd` in raw mode: keys byte by byte, no echo, no output
// processing, no flow control (Ctrl-S arrives), the quit and suspend
// characters off (Ctrl-Z arrives as 26), the interrupt key as asked.
//
// The terminal is given back (the farewell, then the earlier settings) at
// leave_raw_mode and on every way out: the program's end, and every signal
// whose default is to end the program, whose handler then lets it do what
// it did before, so the program still ends by it. Exceptions: SIGINT while
// it is the interrupt key, and a signal the program's parent left ignored.
// The farewell is best effort: a terminal that is not read holds it only
// briefly. A stop (SIGTSTP, SIGTTIN, SIGTTOU) gives the terminal back while
// the program is stopped; on continuing raw mode is on again.
// Returns 0, or the system's error number when `fd` is not a terminal.
int enter_raw_mode(int fd, const RawMode& mode);

// The settings and the signals' handling found before enter_raw_mode back;
// does nothing when not in raw mode.
void leave_raw_mode();

// Whether the screen must be drawn anew (the program went on after a stop,
// or the window changed its size) since the last call; with repaints on, a
// wait for the terminal ends when one comes due (Wait::repaint_due).
bool take_repaint_due();

// The terminal's erase character as it was set before raw mode (DEL, 127, on
// most terminals), which the keyboard's Backspace key sends.
unsigned char erase_character();

}  // namespace terminal
