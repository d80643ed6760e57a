#pragma once
// write_real's text on text in memory: the decimal digits of a value, then
// the fixed or the scientific form.
#include <cstddef>
#include <cstdint>

#include "console/real48.h"
#include "console/types.h"

namespace console::detail {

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

}  // namespace console::detail
