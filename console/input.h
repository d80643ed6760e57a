#pragma once
// Console input: numbers as free-form items, characters, lines.
#include "console/string.h"
#include "console/types.h"

namespace console {

Integer read_integer();
Char read_char();
String read_string(std::size_t max = String::capacity);
void skip_line();

}  // namespace console
