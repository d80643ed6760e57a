#pragma once
// read_real's item syntax and its value, on text in memory.
#include <cstddef>
#include <cstdint>

#include "console/real48.h"

namespace console::detail {

// The value of the item; zero with `valid` false for an item that is no
// number, whose digits overflow or whose scaled value is too large. (The
// value comes back in registers: read_real takes it straight on.)
Real48 parse_real(const std::uint8_t* item, std::size_t length, bool& valid);

}  // namespace console::detail
