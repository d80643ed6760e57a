#pragma once
// The exercises' scalar types.
#include <cstdint>

namespace console {

// 16-bit signed; assigning a wider result keeps its low 16 bits (wrap-around).
using Integer = std::int16_t;

// One byte of code page 866.
using Char = std::uint8_t;

}  // namespace console
