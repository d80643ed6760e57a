// Factorial ratio: (a! + b!) / c!, the factorials and their sum wrapping at 16 bits.
#include "console/console.h"
#include "programs/factratio/factorial.h"

using namespace console;

Integer a, b, c;
Real48 ratio;

int main() {
    write_text("введите a,b,c"_cp);
    write_line();
    a = read_integer();
    b = read_integer();
    c = read_integer();
    skip_line();
    const Real48 divisor = factorial(c);
    const Integer sum = static_cast<Integer>(factorial(b) + factorial(a));
    ratio = Real48(sum) / divisor;
    write_real(ratio, 8, 4);
    write_line();
    closing_prompt();
    end_program();
}
