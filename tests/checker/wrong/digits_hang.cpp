// digits, wrong: looks for the line end itself and never finds it at the
// end of input (a read there gives the end-of-file byte again and again).
#include "console/console.h"

using namespace console;

Integer number;

int main() {
    write_text("введите натуральное число "_cp);
    number = read_integer();
    while (read_char() != '\n') {
    }
    write_text("в числе"_cp);
    write_integer(number);
    write_text(" количество  цифр "_cp);
    write_integer(static_cast<std::int32_t>(integer_to_text(number).length()));
    write_line();
    closing_prompt();
    end_program();
}
