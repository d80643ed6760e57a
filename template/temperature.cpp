// A second exercise: reads a temperature in degrees Celsius and prints it
// in degrees Fahrenheit, then the whole degrees of some days and the number
// of days, and prints them in tenths and their mean. Real constants are _r
// literals (a double does not compile); a temperature below absolute zero is
// the exercise's own run-time error stop, whose location leads addr2line to
// that line. Integer arithmetic wraps at 16 bits wherever it stands (4000
// degrees are -25536 tenths), and a div or mod by zero is run-time error 200
// at its statement.
#include "console/console.h"

using namespace console;

Real48 celsius;
Real48 fahrenheit;
Integer degrees;
Integer days;

int main() {
    write_text("введите температуру по Цельсию "_cp);
    celsius = read_real();
    skip_line();
    if (celsius < -273.15_r) stop_with_error(invalid_floating_point_operation);
    fahrenheit = celsius * 1.8_r + 32;
    write_text("по Фаренгейту "_cp);
    write_real(fahrenheit, 0, 2);
    write_line();
    write_text("введите градусы за дни и число дней "_cp);
    degrees = read_integer();
    days = read_integer();
    skip_line();
    write_text("в десятых "_cp);
    write_integer(degrees * 10);
    write_text(", в среднем "_cp);
    write_integer(degrees / days);
    write_line();
    closing_prompt();
    end_program();
}
