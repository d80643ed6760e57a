// Quadratic equation: the real roots of a*x*x + b*x + c = 0.
#include "console/console.h"
#include "programs/quadratic/square_root.h"

using namespace console;

Real48 a, b, c;
Real48 d;
Real48 x1, x2;
Real48 x;

int main() {
    write_text("*Решение квадратного уравнения*"_cp);
    write_line();
    write_text("Введите значение коэффицентов  "_cp);
    a = read_real();
    b = read_real();
    c = read_real();
    skip_line();
    // The sign of d picks the branch. For 1, -3, 2 it is 9 - 8 = 1, so w is 1, t is 2, and the
    // roots are 2 and 1.
    d = b * b - 4.0_r * a * c;
    if (d > 0) {
        const Real48 t = 2.0_r * a;
        const Real48 w = square_root(d);
        // The root with +w comes first: it is the larger one for a positive a, the smaller for a
        // negative a.
        x1 = (-b + w) / t;
        x2 = (-b - w) / t;
        write_text("Корни уравнения"_cp);
        write_line();
        write_text("x1="_cp);
        write_real(x1);
        write_text("  x2="_cp);
        write_real(x2);
        write_line();
    } else if (d == 0) {
        // With d zero both formulas meet in one value: 1, -2, 1 gives 2 / 2 = 1.
        x = -b / (2.0_r * a);
        write_text("Корень уравнений"_cp);
        write_line();
        write_text("x="_cp);
        write_real(x);
        write_line();
    } else {
        write_text("Корней нет"_cp);
        write_line();
    }
    closing_prompt();
    end_program();
}
