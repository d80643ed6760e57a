#pragma once
// A terminal taken over key by key, and given back on every way out.
// System part (see CMakeLists.txt).
#include <cstddef>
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
// the program is stopped; a continue that comes while it is being given
// back calls the stop off; where no shell controls the program's group no
// stop is taken (nobody could continue it), as the system does. Raw mode
// takes the terminal, now and on every continue, only as the terminal's
// foreground process group: started in the background, the program stops
// (as the system stops it) until it is brought to the foreground;
// continued in the background, it leaves the terminal as the shell has it
// and takes it when it is brought to the foreground.
// Returns 0, or the system's error number when `fd` is not a terminal.
int enter_raw_mode(int fd, const RawMode& mode);

// The settings and the signals' handling found before enter_raw_mode back;
// does nothing when not in raw mode.
void leave_raw_mode();

// Whether raw mode has the terminal now: false while the program runs in
// the background or is being stopped, and outside raw mode. What a program
// draws meanwhile is not sent: the terminal is the shell's.
bool has_terminal();

// Whether the screen must be drawn anew (the program went on after a stop,
// or the window changed its size) since the last call; with repaints on, a
// wait for the terminal ends when one comes due (Wait::repaint_due).
bool take_repaint_due();

// While raw mode is on but the program runs in the background (continued
// there by a shell's bg, say), a wait for a key must not read the terminal,
// which is the shell's: a continue in the background makes a repaint due, to
// end such a wait, and this waits, without reading, until the program is
// the foreground and has taken the terminal (a repaint due then for a
// program that draws), or the interrupt key comes.
void wait_for_foreground();

// Keys typed before raw mode took the terminal (before the start, or while
// the program was stopped) went through the line mode of the settings
// before it, which made each Enter an LF: turns the bytes just read from the
// terminal back into the keys typed (that LF into CR). Bytes typed later
// are left as they are. A key the line mode swallowed (a Backspace with
// what it erased) cannot come back.
void restore_typed_ahead(void* bytes, std::size_t count);

// A question was sent to the terminal (where its cursor is, say) and its
// answer, which ends in `last_byte`, has not come: the hand-back waits for
// it up to `time_limit_ms` and takes it while the terminal is still raw, so
// that none of it reaches the shell. answer_came: it has been read.
void expect_answer(char last_byte, int time_limit_ms);
void answer_came();

// The terminal's erase character as it was set before raw mode (DEL, 127, on
// most terminals), which the keyboard's Backspace key sends.
unsigned char erase_character();

}  // namespace terminal
