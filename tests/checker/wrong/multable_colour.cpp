// multable, wrong: the product 2 * 5 on a blue background.
#include "console/console.h"
#include "screen/screen.h"

using namespace console;
using namespace screen;

Integer i;
Integer j;

int main() {
    start_screen();
    clear_window();
    for (i = 1; i <= 3; ++i) {
        for (j = 1; j <= 10; ++j) {
            // i sets the three tables 12 apart, at 12, 24 and 36.
            go_to(12 * i, j);
            write_integer(i);
            write_text(" * "_cp);
            write_integer(j);
            write_char('=');
            if (i == 2 && j == 5) set_background(1);
            write_integer(i * j, 2);
            // Runs after every product, so that the colour set for 2 * 5 ends with its two
            // characters, before write_line.
            set_background(0);
            write_line();
        }
    }
    write_text("EXIT - ENTER"_cp);
    write_line();
    skip_line();
    end_program();
}
