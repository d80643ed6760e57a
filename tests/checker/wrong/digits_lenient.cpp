// digits, wrong: takes the leading digits of a bad number where the
// exercise stops with run-time error 106.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"

using namespace console;

Integer number;

int main() {
    write_text("введите натуральное число "_cp);
    // An int, not a char, so that EOF stays distinct from every byte.
    int byte = std::getchar();
    while (byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n') byte = std::getchar();
    std::string digits;
    // Collects up to the next blank, line end or end of input, and consumes that delimiter.
    for (; byte != EOF && byte != '\n' && byte != ' ' && byte != '\t' && byte != '\r'; byte = std::getchar())
        digits += static_cast<char>(byte);
    const bool hexadecimal = digits.starts_with('$');
    // Adding the bool skips a leading '$': "$1F" is read in base 16 as 31. strtol stops at the
    // first bad character, so "12a" gives 12 and "abc" gives 0.
    number = static_cast<Integer>(std::strtol(digits.c_str() + hexadecimal, nullptr, hexadecimal ? 16 : 10));
    write_text("в числе"_cp);
    write_integer(number);
    write_text(" количество  цифр "_cp);
    write_integer(static_cast<std::int32_t>(integer_to_text(number).length()));
    write_line();
    closing_prompt();
    end_program();
}
