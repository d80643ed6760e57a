// digits, wrong: its text in UTF-8, where the exercise's is code page 866.
#include <cstring>

#include "console/console.h"

using namespace console;

Integer number;

void write_utf8(const char* text) {
    write_text(TextView{reinterpret_cast<const std::uint8_t*>(text), std::strlen(text)});
}

int main() {
    write_utf8("введите натуральное число ");
    number = read_integer();
    skip_line();
    write_utf8("в числе");
    write_integer(number);
    write_utf8(" количество  цифр ");
    write_integer(static_cast<std::int32_t>(integer_to_text(number).length()));
    write_line();
    closing_prompt();
    end_program();
}
