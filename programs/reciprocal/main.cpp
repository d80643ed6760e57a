// Reciprocal: asks whether to go on, then prints 1/x or a message for x = 0.
#include "console/console.h"

using namespace console;

Char answer;
Integer x;

int main() {
    write_text("Вы будете работать с программой"_cp);
    write_line();
    write_text("для ответа  введите символы N или Y"_cp);
    answer = read_char();
    skip_line();
    // Only the Latin capital N stops; anything else goes on.
    if (answer == 'N') end_program();
    write_text("введите значение x="_cp);
    x = read_integer();
    skip_line();
    if (x != 0) {
        write_text("результат ="_cp);
        write_real(1.0_r / Real48(x));
        write_line();
    } else {
        write_text("деление на ноль!"_cp);
        write_line();
    }
    closing_prompt();
    end_program();
}
