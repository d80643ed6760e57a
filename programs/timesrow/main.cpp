// Multiplication row: n times 1 to 10, one small equation a line.
#include "console/console.h"

using namespace console;

Integer n;
Integer i;
Integer product;

int main() {
    write_text("ввод число  "_cp);
    n = read_integer();
    skip_line();
    for (i = 1; i <= 10; ++i) {
        product = n * i;  // kept to its low 16 bits: large rows wrap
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
