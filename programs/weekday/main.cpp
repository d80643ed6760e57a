// Weekday names: the number of a day of the week, typed in decimal, octal or
// hexadecimal, gives its Russian name; one more key ends the program with
// its code.
#include <cstdint>

#include "terminal/cp866_text.h"
#include "programs/weekday/get_key.h"
#include "programs/weekday/scan_int.h"
#include "programs/weekday/text_output.h"

using terminal::operator""_cp;

int main() {
    // When nothing is converted the value stays 0: the range message.
    std::int16_t nd = 0;
    put_line("\nВведите номер дня недели (1..7)"_cp);
    put_text(" ->"_cp);
    scan_int(&nd);
    switch (nd) {
        case 1: put_line("Понедельник"_cp); break;
        case 2: put_line("Вторник"_cp); break;
        case 3: put_line("Среда"_cp); break;
        case 4: put_line("Четверг"_cp); break;
        case 5: put_line("Пятница"_cp); break;
        case 6: put_line("Суббота"_cp); break;
        case 7: put_line("Воскресенье"_cp); break;
        default: put_line("Число должно быть в диапазоне 1..7"_cp); break;
    }
    return get_key();
}
