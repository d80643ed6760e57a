// timesrow, wrong: the products in 32 bits (both factors widened: an int
// beside an Integer is taken as one), where the exercise wraps at 16.
#include "console/console.h"

using namespace console;

Integer n;
Integer i;
std::int32_t product;

int main() {
    write_text("ввод число  "_cp);
    n = read_integer();
    skip_line();
    for (i = 1; i <= 10; ++i) {
        product = static_cast<std::int32_t>(n) * static_cast<std::int32_t>(i);
        write_integer(n);
        write_char('*');
        write_integer(i);
        write_text("= "_cp);
        write_integer(product);
        write_line();
    }
    closing_prompt();
    end_program();
}
