// start_screen() on its own, so that what uses another display does not
// bring in the terminal. Part of the link-time seam of terminal_display.h:
// keep it apart from screen.cpp.
#include "screen/screen.h"
#include "screen/terminal_display.h"

namespace screen {

void start_screen() { start_screen(open_terminal_display()); }

}  // namespace screen
