#pragma once
// The text screen as a program sees it: a window, a text attribute and the
// cursor; the console's text shows and is typed inside the window.
#include <cstdint>

#include "screen/display.h"
#include "screen/screen_state.h"

namespace screen {

// Takes over the terminal the program runs in, and binds the console to it;
// the operations below are for after it. Every end shows the last changes
// before the terminal is given back, also a return from main or std::exit.
void start_screen();
// The same on another display (one in memory, say); it stays in use for
// the program's life, or until the next start. Only end_program and the
// stops show its last changes: at a return from main it may be gone.
void start_screen(Display& display);

// The background of text_attr becomes colour mod 8; nothing on the screen changes.
void set_background(std::uint8_t colour);
// Screen coordinates from 1, inclusive. A rectangle that does not fit the
// screen is ignored as a whole; otherwise the cursor goes to its top-left cell.
void set_window(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom);
// Blanks in text_attr over the whole window; the cursor to its top-left cell.
void clear_window();
// Counted from the window's top-left cell; a place outside the window is ignored.
void go_to(std::uint8_t column, std::uint8_t row);

// One key's code: 0 and then the scan code for an extended key. Ctrl-Break
// in its place ends the program, as check_break does.
std::uint8_t read_key();
// Ends the program (exit code 255, after "^C" and a line end) when
// Ctrl-Break has been pressed.
void check_break();

const ScreenState& screen_state();
// Where the cursor is, in screen coordinates.
Position screen_cursor();

}  // namespace screen
