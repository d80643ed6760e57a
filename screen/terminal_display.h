#pragma once
// The terminal the program runs in (/dev/tty) as its text screen.
#include "screen/display.h"

namespace screen {

// Opens the controlling terminal in raw mode, once for the program's life;
// the terminal is restored on every way out. Without a terminal the program
// ends at once with one line on standard error and exit code 1.
Display& open_terminal_display();

}  // namespace screen
