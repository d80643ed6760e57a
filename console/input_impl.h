#pragma once
// Input steps shared by the console's operations and by read_real.
#include <cstddef>
#include <cstdint>

#include "console/location.h"

namespace console::detail {

// Skips bytes 0 to 32 and collects the next item of at most `max` bytes
// above 32; returns its length, 0 when the input ends (or a byte 26 comes)
// first.
std::size_t read_item(std::uint8_t* item, std::size_t max);

// The integer syntax: optional sign, then decimal digits or "$" and
// hexadecimal digits, the whole item. False when it is no such number.
bool parse_integer(const std::uint8_t* item, std::size_t length, std::int32_t& value);

void skip_line_at(Where where);

}  // namespace console::detail
