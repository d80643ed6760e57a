#pragma once
// The text screen as a program sees it: a window, a text attribute, the
// cursor, and the console's text shown and typed inside the window.
#include <cstddef>
#include <cstdint>

#include "screen/display.h"

namespace screen {

// The screen library's state, one for the program.
struct ScreenState {
    std::uint8_t screen_width = 0;
    std::uint8_t screen_height = 0;
    std::uint8_t window_left = 0;
    std::uint8_t window_top = 0;
    std::uint8_t window_right = 0;
    std::uint8_t window_bottom = 0;
    // What every cell written, cleared or scrolled in gets (screen/attribute.h).
    std::uint8_t text_attr = 0;
    bool break_pending = false;
};

// Takes over the terminal the program runs in, and binds the console to it;
// the operations below are for after it.
void start_screen();
// The same on another display (one in memory, say); it stays in use for
// the program's life, or until the next start.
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

// What the console binding reaches.
// Writes a run of bytes at the cursor, acting on bell, backspace, CR and LF.
void screen_write(const std::uint8_t* bytes, std::size_t count);
// Reads one line with echo into the console's input buffer; returns its
// length, CR LF included. `consumed`: how much of the previous line the
// console had taken, which bounds recall.
std::size_t screen_read_line(std::uint8_t* buffer, std::size_t capacity, std::size_t consumed);
// One key's code: 0 and then the scan code for an extended key, 3 for Ctrl-Break.
std::uint8_t read_key();
// Ends the program (exit code 255, after "^C" and a line end) when
// Ctrl-Break has been pressed.
void check_break();
// The program ends: everything written is shown before any message of the end.
void screen_end();

const ScreenState& screen_state();
// Where the cursor is, in screen coordinates.
Position screen_cursor();

}  // namespace screen
