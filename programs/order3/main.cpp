// Three numbers in ascending order, chosen by a tree of comparisons.
#include "console/console.h"

using namespace console;

Integer a;
Integer b;
Integer c;

void write_in_order(Integer first, Integer second, Integer third) {
    write_integer(first);
    write_char(' ');
    write_integer(second);
    write_char(' ');
    write_integer(third);
    write_line();
}

// Equal numbers need no branch of their own: a tie fails its < test, and either order of the two
// prints the same.
int main() {
    write_text("значение  a, b, c"_cp);
    write_line();
    a = read_integer();
    b = read_integer();
    c = read_integer();
    skip_line();
    if (a < b) {
        if (b < c)
            write_in_order(a, b, c);
        else if (a < c)
            write_in_order(a, c, b);
        else
            write_in_order(c, a, b);
    } else {
        // Here b is not above a, so only the place of c is open. For 3, 1, 2: 1 < 2, then 2 < 3,
        // which prints b, c, a as 1 2 3.
        if (b < c) {
            if (c < a)
                write_in_order(b, c, a);
            else
                write_in_order(b, a, c);
        } else {
            write_in_order(c, b, a);
        }
    }
    write_line();
    closing_prompt();
    end_program();
}
