#pragma once
// The exercises' scalar types.
#include <cstdint>

#include "console/integer.h"

namespace console {

// One byte of code page 866.
using Char = std::uint8_t;

}  // namespace console
