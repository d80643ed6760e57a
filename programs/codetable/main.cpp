// Code table: the codes 126 to 251 with their characters, nine columns of
// fourteen on a cyan panel with a shadow, under a title bar, on a blue screen.
#include "console/console.h"
#include "screen/screen.h"

using namespace console;
using namespace screen;

Integer code;
Integer cell_column;
Integer table_column;
Integer cell_row;

int main() {
    start_screen();
    set_background(1);
    clear_window();

    set_background(0);
    set_window(5, 2, 60, 3);
    clear_window();
    set_background(3);
    set_window(4, 1, 59, 2);
    clear_window();
    go_to(6, 1);
    write_text("  Таблица кодов   "_cp);

    set_background(0);
    set_window(3, 6, 78, 24);
    clear_window();
    set_background(3);
    set_window(2, 5, 77, 23);
    clear_window();

    code = 126;
    cell_column = 4;
    for (table_column = 0; table_column <= 8; ++table_column) {
        for (cell_row = 1; cell_row <= 14; ++cell_row) {
            go_to(cell_column, cell_row);
            write_integer(code);
            write_char('-');
            write_char(static_cast<Char>(code));
            write_char(' ');
            write_line();
            ++code;
        }
        cell_column += 8;
    }
    closing_prompt();
    end_program();
}
