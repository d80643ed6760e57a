// start_screen() on its own, so that what uses another display does not
// bring in the terminal. Part of the link-time seam of terminal_display.h:
// keep it apart from screen.cpp.
#include "console/binding.h"
#include "screen/screen.h"
#include "screen/terminal_display.h"

namespace screen {

void start_screen() {
    start_screen(open_terminal_display());
    // The terminal's display is never destroyed and the screen's model was
    // made before main: both still work in a hook registered now, which runs
    // before the terminal's own (registered as it was taken).
    console::end_bound_console_at_process_end();
}

}  // namespace screen
