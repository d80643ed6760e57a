#pragma once
// read_real's item syntax and its value, on text in memory.
#include <cstddef>
#include <cstdint>

#include "console/real48.h"

namespace console::detail {

// False for an item that is no number, whose digits overflow or whose
// scaled value is too large.
bool parse_real(const std::uint8_t* item, std::size_t length, Real48& value);

}  // namespace console::detail
