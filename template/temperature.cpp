// A second exercise: reads a temperature in degrees Celsius and prints it
// in degrees Fahrenheit. Real constants are _r literals (a double does not
// compile); a temperature below absolute zero is the exercise's own
// run-time error stop, whose location leads addr2line to that line.
#include "console/console.h"

using namespace console;

Real48 celsius;
Real48 fahrenheit;

int main() {
    write_text("введите температуру по Цельсию "_cp);
    celsius = read_real();
    skip_line();
    if (celsius < -273.15_r) stop_with_error(invalid_floating_point_operation);
    fahrenheit = celsius * 1.8_r + 32;
    write_text("по Фаренгейту "_cp);
    write_real(fahrenheit, 0, 2);
    write_line();
    closing_prompt();
    end_program();
}
