#pragma once
// The terminal the program runs in (/dev/tty) as its text screen.
//
// A link-time seam: open_terminal_display is defined alone in
// terminal_display.cpp, so that a build that defines it again (the tests'
// memory terminal, the byte benchmark's measuring display) gets its own and
// the library's file is never linked in. Keep that file to this one function.
#include "screen/display.h"

namespace screen {

// Opens the controlling terminal in raw mode, once for the program's life;
// the terminal is restored on every way out. Without a terminal the program
// ends at once with one line on standard error and no_terminal_exit_code.
Display& open_terminal_display();

}  // namespace screen
