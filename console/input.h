#pragma once
// Console input: numbers as free-form items, characters, lines.
#include <cstddef>
#include <cstdint>

#include "console/location.h"
#include "console/string.h"
#include "console/types.h"

namespace console {

Integer read_integer();
Char read_char();
String read_string(std::size_t max = String::capacity);
void skip_line();

namespace detail {

// Skips bytes 0 to 32 and collects the next item of at most `max` bytes
// above 32; returns its length, 0 when the input ends (or a byte 26 comes)
// first. read_real's too.
std::size_t read_item(std::uint8_t* item, std::size_t max);

// skip_line for the statement at `where`: closing_prompt's too.
void skip_line_at(Where where);

}  // namespace detail
}  // namespace console
