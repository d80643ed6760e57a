#pragma once
// The "%i" conversion of a number from standard input.
#include <cstdint>

// Skips white space and converts an optionally signed number, hexadecimal
// after "0x" or "0X", octal after "0", decimal otherwise. Only a converted
// number is stored, as the low 16 bits of its 32-bit value; the byte that
// ends it stays in the input.
void scan_int(std::int16_t* value);
