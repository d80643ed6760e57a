// digits, wrong: crashes on a negative number.
#include <cstdlib>

#include "console/console.h"

using namespace console;

Integer number;

int main() {
    write_text("введите натуральное число "_cp);
    number = read_integer();
    skip_line();
    if (number < 0) std::abort();  // SIGABRT: the sanitizers leave it a signal
    write_text("в числе"_cp);
    write_integer(number);
    write_text(" количество  цифр "_cp);
    write_integer(static_cast<std::int32_t>(integer_to_text(number).length()));
    write_line();
    closing_prompt();
    end_program();
}
