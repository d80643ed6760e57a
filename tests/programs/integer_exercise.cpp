// A test exercise of the course's Integer: reads a, b and c, and computes
// with them where an exercise does: in an argument, a condition, a loop
// bound, then a div and a mod, each its own statement.
#include "console/console.h"

using namespace console;

Integer a;
Integer b;
Integer c;
Integer count;

int main() {
    a = read_integer();
    b = read_integer();
    c = read_integer();
    skip_line();
    write_integer(a * a);
    write_line();
    if (a * a > 30000)
        write_text("over 30000"_cp);
    else
        write_text("at most 30000"_cp);
    write_line();
    count = 0;
    while (count < a * a / 1000) ++count;
    write_integer(count);
    write_line();
    write_integer(a / b);
    write_line();
    write_integer(a % c);
    write_line();
    end_program();
}
