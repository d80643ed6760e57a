// Reads a count, then that many "real width decimals" and writes each real
// on a line of its own; operation codes instead of a width of 1000 + k
// apply an operator first: 1000 x / y, 1001 x * y, 1002 x + y, 1003 x - y,
// then the result is written in the default form.
#include "console/console.h"

using namespace console;

Integer count;
Integer i;
Integer width;
Integer decimals;
Real48 x;
Real48 y;
Real48 z;

int main() {
    count = read_integer();
    for (i = 0; i < count; ++i) {
        x = read_real();
        width = read_integer();
        if (width >= 1000) {
            y = read_real();
            if (width == 1000) {
                z = x / y;
            } else if (width == 1001) {
                z = x * y;
            } else if (width == 1002) {
                z = x + y;
            } else {
                z = x - y;
            }
            write_real(z);
        } else {
            decimals = read_integer();
            write_real(x, width, decimals);
        }
        write_line();
    }
    end_program();
}
