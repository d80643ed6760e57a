// Function value: y = (x + 7) / (x*x - 5*x + 6), or a message where the denominator is 0.
#include "console/console.h"

using namespace console;

Real48 x;
Real48 denominator;
Real48 numerator;
Real48 y;

int main() {
    write_text("значение x="_cp);
    x = read_real();
    skip_line();
    denominator = (x * x - 5.0_r * x) + 6.0_r;
    numerator = x + 7.0_r;
    if (denominator == 0) {
        write_text("значений нет"_cp);
        write_line();
    } else {
        y = numerator / denominator;
        write_text("y="_cp);
        write_real(y, 8, 4);
        write_line();
    }
    closing_prompt();
    end_program();
}
