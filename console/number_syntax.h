#pragma once
// The two number syntaxes of an input item and their values, on text in
// memory: the integer's (read_integer's, and a real's exponent) and the
// real's (read_real's, and the _r constants'), a real digit by digit.
#include <cstddef>
#include <cstdint>

#include "console/real48.h"
#include "console/real_powers.h"

namespace console::detail {

constexpr int digit_value(std::uint8_t byte) {
    if (byte >= '0' && byte <= '9') return byte - '0';
    if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
    if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
    return 99;
}

constexpr bool is_digit(std::uint8_t byte) { return byte >= '0' && byte <= '9'; }

// Below this, acc * 10 + digit stays under 2^40: every rounded step would
// be exact, so plain integers give the same value faster.
inline constexpr std::uint64_t exact_limit = ((std::uint64_t{1} << 40) - 9) / 10;

// Optional sign, then decimal digits or "$" and hexadecimal digits, the
// whole item. False when it is no such number.
constexpr bool parse_integer(const std::uint8_t* item, std::size_t length, std::int32_t& value) {
    std::size_t i = 0;
    const bool negative = i < length && item[i] == '-';
    if (i < length && (item[i] == '-' || item[i] == '+')) ++i;
    const bool hexadecimal = i < length && item[i] == '$';
    if (hexadecimal) ++i;
    if (i == length) return false;

    const unsigned radix = hexadecimal ? 16 : 10;
    // Decimal: the signed value must fit; hexadecimal: 32 significant bits.
    const std::uint64_t limit = hexadecimal ? 0xFFFFFFFFull : negative ? 0x80000000ull : 0x7FFFFFFFull;
    std::uint64_t magnitude = 0;
    for (; i < length; ++i) {
        const int digit = digit_value(item[i]);
        if (digit >= static_cast<int>(radix)) return false;
        magnitude = magnitude * radix + static_cast<unsigned>(digit);
        if (magnitude > limit) return false;
    }
    const auto bits = static_cast<std::uint32_t>(magnitude);
    value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
    return true;
}

// The value of a real item; zero with `valid` false for an item that is no
// number, whose digits overflow or whose scaled value is too large. The
// same at compile time for the _r constants (console/real_constant.h). At
// run time a call of its own: the value comes back in registers, and
// read_real takes it straight on (Real48Read in bench/real48 holds that:
// inlined into read_real it is slower).
[[gnu::noinline]] constexpr Real48 parse_real(const std::uint8_t* item, std::size_t length, bool& valid) {
    valid = false;
    std::size_t i = 0;
    const bool negative = i < length && item[i] == '-';
    if (i < length && (item[i] == '-' || item[i] == '+')) ++i;
    // One pass over the digits: their value in plain integers while every
    // step is exact; from the first digit that would not be, the rounded
    // steps below take over.
    std::uint64_t exact = 0;
    std::size_t rounded_from = length;
    const auto take_digits = [&] {
        for (; i < length && is_digit(item[i]); ++i)
            if (exact < exact_limit) exact = exact * 10 + (item[i] - '0');
            else if (rounded_from == length) rounded_from = i;
    };
    const std::size_t digits_start = i;
    take_digits();
    const std::size_t integer_end = i;
    const bool point = i < length && item[i] == '.';
    if (point) {
        ++i;
        take_digits();
    }
    const std::size_t digits_end = i;
    if (integer_end == digits_start && !point) return Real48();
    std::int32_t exponent = 0;
    if (i < length && (item[i] == 'E' || item[i] == 'e')) {
        ++i;
        if (!parse_integer(item + i, length - i, exponent)) return Real48();
        if (exponent < -63 || exponent > 63) return Real48();
        i = length;
    }
    if (i != length) return Real48();

    // acc = acc * 10 + digit for every further digit, each step rounded.
    RealParts acc = from_whole(exact, 0);
    bool overflow = false;
    const RealParts ten = from_whole(10, 0);
    for (std::size_t k = rounded_from; k < digits_end; ++k)
        if (k != integer_end)
            acc = add(multiply(acc, ten, overflow), from_whole(static_cast<std::uint64_t>(item[k] - '0'), 0),
                      overflow);
    if (overflow) return Real48();

    const int fraction_digits = point ? static_cast<int>(digits_end - integer_end - 1) : 0;
    int n = exponent - fraction_digits;
    if (n < -36) {
        acc = divide(acc, power_of_ten(36).parts(), overflow);
        n += 36;
    }
    if (n < -38 || n > 38) return Real48();
    // Times 10^0 is the value itself.
    if (n != 0) acc = scale_by_ten(acc, n, overflow);
    if (overflow) return Real48();
    valid = true;
    return negative ? -Real48(acc) : Real48(acc);
}

}  // namespace console::detail
