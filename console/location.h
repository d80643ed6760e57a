#pragma once
// Where a failing operation was called from: the return address of the
// console operation, so every calling statement has a location of its own.
// It prints as XXXX:XXXX, the two halves of the code address in the
// program file, which `addr2line -e <program> 0xXXXXXXXX` turns into the
// source line.
#include <cstdint>

namespace console {

using Where = std::uintptr_t;

// Only valid inside a function that is never inlined.
#define CONSOLE_CALLER()                                   \
    (reinterpret_cast<::console::Where>(                   \
        __builtin_extract_return_addr(__builtin_return_address(0))))

// The code address of the call itself, as the program file numbers it.
std::uint32_t location_address(Where where);

}  // namespace console
