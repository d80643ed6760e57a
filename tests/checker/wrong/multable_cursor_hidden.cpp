// multable, wrong: leaves the cursor hidden at its end.
#include <unistd.h>

#include <cstdlib>

#include "console/console.h"
#include "screen/screen.h"

using namespace console;
using namespace screen;

Integer i;
Integer j;

int main() {
    // Registered before the screen's own end, so run after it.
    std::atexit([] { [[maybe_unused]] const ssize_t sent = write(1, "\x1b[?25l", 6); });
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
