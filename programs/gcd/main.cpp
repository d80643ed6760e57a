// Greatest common divisor of two natural numbers by repeated subtraction.
#include <cstdlib>

#include "console/console.h"

using namespace console;

Integer a;
Integer b;
// Wider than Integer: the divisor of -32768 and 0 is 32768.
std::int32_t x;
std::int32_t y;

int main() {
    write_text("введите два натуральных числа "_cp);
    a = read_integer();
    b = read_integer();
    skip_line();
    x = a;
    y = b;
    if (x != y) {
        // Natural numbers are their own magnitudes. Past them the divisor is
        // that of the magnitudes, and as 0 is divided by every number, the
        // other magnitude is the divisor of a 0; the subtraction then ends.
        x = std::abs(x);
        y = std::abs(y);
        if (x == 0) x = y;
        if (y == 0) y = x;
    }
    while (x != y) {
        if (x < y)
            y = y - x;
        else
            x = x - y;
    }
    write_text("нод чисел "_cp);
    write_integer(a);
    write_text(" и "_cp);
    write_integer(b);
    write_text(" равен "_cp);
    write_integer(x);
    write_line();
    closing_prompt();
    end_program();
}
