// multable, wrong: a stray character on the screen's last row.
#include "console/console.h"
#include "screen/screen.h"

using namespace console;
using namespace screen;

Integer i;
Integer j;

int main() {
    start_screen();
    clear_window();
    // Comes after the clear, which would erase it; the table below uses only rows 1 to 10.
    go_to(1, 25);
    write_char('x');
    for (i = 1; i <= 3; ++i) {
        for (j = 1; j <= 10; ++j) {
            // Columns 12, 24 and 36: the widest cell, "3 * 10=30", takes 9 characters, so
            // neighbours stay apart.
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
