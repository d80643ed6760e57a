// digits, wrong: takes the leading digits of a bad number where the
// exercise stops with run-time error 106.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"

using namespace console;

int main() {
    write_text("введите натуральное число "_cp);
    std::string line;
    for (int byte; (byte = std::getchar()) != EOF && byte != '\n';) line += static_cast<char>(byte);
    const int number = std::atoi(line.c_str());
    write_text("в числе"_cp);
    write_integer(Integer(number));
    write_text(" количество  цифр "_cp);
    write_integer(static_cast<std::int32_t>(std::to_string(number).size()));
    write_line();
    closing_prompt();
    end_program();
}
