// A new exercise: reads two whole numbers and prints their sum.
// Copy this directory, rename the program in CMakeLists.txt and write the
// exercise in the same style: program-wide variables, one straight procedure.
#include "console/console.h"

using namespace console;

Integer a;
Integer b;
Integer sum;

int main() {
    write_text("введите два числа "_cp);
    a = read_integer();
    b = read_integer();
    skip_line();
    sum = a + b;  // wraps at 16 bits, as every Integer expression does
    write_text("сумма "_cp);
    write_integer(sum);
    write_line();
    closing_prompt();
    end_program();
}
