// start_screen() on its own, so that what uses another display does not
// bring in the terminal. Part of the link-time seam of terminal_display.h:
// keep it apart from screen.cpp.
#include "console/binding.h"
#include "screen/screen.h"
#include "screen/terminal_display.h"

namespace screen {

void start_screen() {
    start_screen(open_terminal_display());
    // The terminal's display and the screen's model are never destroyed:
    // both still work at the end's screen step, after the program's objects
    // and before the terminal is given back (terminal/end_order.h).
    console::end_bound_console_at_process_end();
}

}  // namespace screen
