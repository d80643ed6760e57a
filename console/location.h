#pragma once
// Where a failing operation was called from: the return address of the
// console operation, so every calling statement has a location of its own.
// It prints as XXXX:XXXX, the two halves of the code address in the
// program file, which `addr2line -e <program> 0xXXXXXXXX` turns into the
// source line.
#include "terminal/code_location.h"

namespace console {

using Where = terminal::CodeAddress;

// No statement: the end of a program that returned from main. Its stop
// prints 0000:0000.
inline constexpr Where no_statement = 0;

// Only valid inside a function that is never inlined.
#define CONSOLE_CALLER() TERMINAL_RETURN_ADDRESS()

}  // namespace console
