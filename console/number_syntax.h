#pragma once
// The two number syntaxes of an input item, on text in memory: the
// integer's (read_integer's, and a real's exponent) and the real's.
#include <cstddef>
#include <cstdint>

#include "console/real48.h"

namespace console::detail {

// Optional sign, then decimal digits or "$" and hexadecimal digits, the
// whole item. False when it is no such number.
bool parse_integer(const std::uint8_t* item, std::size_t length, std::int32_t& value);

// The value of the item; zero with `valid` false for an item that is no
// number, whose digits overflow or whose scaled value is too large. (The
// value comes back in registers: read_real takes it straight on.)
Real48 parse_real(const std::uint8_t* item, std::size_t length, bool& valid);

}  // namespace console::detail
