// digits, wrong: its line ends LF alone, where the exercise's are CR LF.
#include "console/console.h"

using namespace console;

Integer number;

int main() {
    write_text("введите натуральное число "_cp);
    number = read_integer();
    skip_line();
    write_text("в числе"_cp);
    write_integer(number);
    write_text(" количество  цифр "_cp);
    write_integer(static_cast<std::int32_t>(integer_to_text(number).length()));
    write_char('\n');
    write_text("Программадан шыгу ушiн Enter бас"_cp);
    write_char('\n');
    skip_line();
    end_program();
}
