// digits, wrong: counts the digits alone, where the exercise counts every
// character of the number's text, its minus sign too.
#include "console/console.h"

using namespace console;

Integer number;
Integer count;
std::int32_t rest;

int main() {
    write_text("введите натуральное число "_cp);
    number = read_integer();
    skip_line();
    rest = number < 0 ? -number : number;
    do {
        count = count + 1;
        rest = rest / 10;
    } while (rest != 0);
    write_text("в числе"_cp);
    write_integer(number);
    write_text(" количество  цифр "_cp);
    write_integer(count);
    write_line();
    closing_prompt();
    end_program();
}
