#pragma once
// The steps behind write_real and read_real: powers of ten, the decimal
// digits of a value, and the two text forms, on text in memory.
#include <cstddef>
#include <cstdint>

#include "console/real48.h"
#include "console/types.h"

namespace console::detail {

// P(k) for 0 <= k <= 38: T[k div 4] times 10, (k mod 4) times.
Real48 power_of_ten(int k);

// x times 10^n for -38 <= n <= 38, by one multiplication or division.
Real48 scale_by_ten(Real48 x, int n, bool& overflow);

// Twelve decimal digits (0 to 9 each) and the decimal exponent of the first.
struct RealDigits {
    std::uint8_t digits[12];
    int exponent;
};
RealDigits real_digits(Real48 x);

// The longest text: a sign, 39 integer digits, the point and 11 decimals.
inline constexpr std::size_t real_text_capacity = 64;

// The text of write_real without the blanks of the field width; returns
// its length.
std::size_t format_real(Real48 x, Integer width, Integer decimals, std::uint8_t* text);

// The item syntax of read_real and its value; false for an item that is
// no number, whose digits overflow or whose scaled value is too large.
bool parse_real(const std::uint8_t* item, std::size_t length, Real48& value);

}  // namespace console::detail
