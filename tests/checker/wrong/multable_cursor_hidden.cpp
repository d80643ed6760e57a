// multable, wrong: leaves the cursor hidden at its end.
#include <unistd.h>

#include "console/console.h"
#include "screen/screen.h"
#include "terminal/end_order.h"

using namespace console;
using namespace screen;

Integer i;
Integer j;

int main() {
    // In the end's last step, after the terminal is given back (terminal/end_order.h).
    terminal::at_process_end(terminal::EndStep::terminal_given_back,
                             [] { [[maybe_unused]] const ssize_t sent = write(1, "\x1b[?25l", 6); });
    start_screen();
    clear_window();
    for (i = 1; i <= 3; ++i) {
        for (j = 1; j <= 10; ++j) {
            go_to(12 * i, j);
            write_integer(i);
            write_text(" * "_cp);
            write_integer(j);
            write_char('=');
            write_integer(i * j, 2);
            write_line();
        }
    }
    write_text("EXIT - ENTER"_cp);
    write_line();
    skip_line();
    end_program();
}
