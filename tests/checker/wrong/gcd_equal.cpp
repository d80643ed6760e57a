// gcd, wrong for two equal numbers: Euclid's remainders on the magnitudes,
// where the exercise prints an equal pair as its own divisor (-4 and -4
// give -4).
#include <cstdlib>

#include "console/console.h"

using namespace console;

Integer a;
Integer b;
std::int32_t x;
std::int32_t y;
std::int32_t r;

int main() {
    write_text("введите два натуральных числа "_cp);
    a = read_integer();
    b = read_integer();
    skip_line();
    x = std::abs(static_cast<int>(a));
    y = std::abs(static_cast<int>(b));
    while (y != 0) {
        r = x % y;
        x = y;
        y = r;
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
