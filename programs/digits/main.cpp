// Digit count: the number typed and how many characters its decimal text has.
#include "console/console.h"

using namespace console;

Integer number;
String number_text;

int main() {
    write_text("введите натуральное число "_cp);
    number = read_integer();
    skip_line();
    number_text = integer_to_text(number);
    write_text("в числе"_cp);
    write_integer(number);
    write_text(" количество  цифр "_cp);
    write_integer(static_cast<std::int32_t>(number_text.length()));
    write_line();
    closing_prompt();
    end_program();
}
