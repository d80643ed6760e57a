// quadratic, wrong: computed and printed with double, where the exercise
// computes with Real48.
#include <cmath>
#include <cstdio>

#include "console/console.h"

using namespace console;

double a, b, c, d;

void write_double(double value) {
    char text[32];
    // A sign or blank, one digit, ten decimals and the exponent fill the 17 places: 1.5 gives
    // 1.5000000000E+00 after one blank. A three-digit exponent makes it at most 18, well inside
    // the buffer.
    const int length = std::snprintf(text, sizeof text, "%17.10E", value);
    write_text(TextView{reinterpret_cast<const std::uint8_t*>(text), static_cast<std::size_t>(length)});
}

int main() {
    write_text("*Решение квадратного уравнения*"_cp);
    write_line();
    write_text("Введите значение коэффицентов  "_cp);
    if (std::scanf("%lf %lf %lf", &a, &b, &c) != 3) stop_with_error(106, 0);
    // For 1 3 1 this is 9 - 4 = 5, so two roots follow, about -0.382 and -2.618; 1 2 1 gives
    // exactly 0 and the single root -1.
    d = b * b - 4 * a * c;
    if (d > 0) {
        write_text("Корни уравнения"_cp);
        write_line();
        write_text("x1="_cp);
        write_double((-b + std::sqrt(d)) / (2 * a));
        write_text("  x2="_cp);
        write_double((-b - std::sqrt(d)) / (2 * a));
        write_line();
    } else if (d == 0) {
        write_text("Корень уравнений"_cp);
        write_line();
        write_text("x="_cp);
        write_double(-b / (2 * a));
        write_line();
    } else {
        write_text("Корней нет"_cp);
        write_line();
    }
    closing_prompt();
    end_program();
}
