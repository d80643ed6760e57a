// Character code: the letter A and its code on a bar at the top of a blue screen.
#include "console/console.h"
#include "screen/screen.h"

using namespace console;
using namespace screen;

int main() {
    start_screen();
    set_background(1);
    clear_window();
    set_background(2);
    set_window(4, 1, 59, 2);
    clear_window();
    set_background(3);

    write_text("символ и код символа "_cp);
    write_char('A');
    write_text("  - "_cp);
    write_integer(65);
    write_line();
    skip_line();
    closing_prompt();
    end_program();
}
