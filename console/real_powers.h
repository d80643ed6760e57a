#pragma once
// The powers of ten that write_real, read_real and the _r constants scale
// by, built at compile time.
#include <array>
#include <cstddef>
#include <type_traits>

#include "console/real48.h"

namespace console::detail {

// The Real48 nearest to 10^(4j): the exact power cut to 40 bits and
// rounded by the bit after them (a half cannot occur for these powers).
consteval RealParts nearest_power(int j) {
    unsigned __int128 power = 1;
    for (int i = 0; i < 4 * j; ++i) power *= 10;
    int bits = 0;
    while ((power >> bits) > 1) ++bits;  // the top bit's place
    unsigned __int128 significand = bits >= 39 ? power >> (bits - 39) : power << (39 - bits);
    if (bits >= 40 && ((power >> (bits - 40)) & 1) != 0) ++significand;
    int exponent = 129 + bits;
    if ((significand >> 40) != 0) {
        significand >>= 1;
        ++exponent;
    }
    return RealParts{static_cast<std::uint64_t>(significand) << 24, exponent, 0};
}

// P(k) for 0 <= k <= 38: T[k div 4] times 10, (k mod 4) times, where T[j]
// is the Real48 nearest to 10^(4j).
consteval std::array<RealParts, 39> make_powers() {
    std::array<RealParts, 39> powers{};
    const RealParts ten = from_whole(10, 0);
    for (int k = 0; k <= 38; ++k) {
        RealParts p = nearest_power(k / 4);
        bool overflow = false;
        for (int i = 0; i < k % 4; ++i) p = multiply(p, ten, overflow);
        powers[static_cast<std::size_t>(k)] = p;
    }
    return powers;
}

inline constexpr std::array<RealParts, 39> powers_of_ten = make_powers();

constexpr Real48 power_of_ten(int k) { return Real48(powers_of_ten[static_cast<std::size_t>(k)]); }

// x / P(k) for 1 <= k <= 38, the division's own result without its divide
// instruction.
RealParts divide_by_power_of_ten(RealParts x, int k, bool& overflow);

// x times 10^n for -38 <= n <= 38, by one multiplication or division.
constexpr RealParts scale_by_ten(RealParts x, int n, bool& overflow) {
    if (n >= 0) return multiply(x, powers_of_ten[static_cast<std::size_t>(n)], overflow);
    if (std::is_constant_evaluated()) return divide(x, powers_of_ten[static_cast<std::size_t>(-n)], overflow);
    return divide_by_power_of_ten(x, -n, overflow);
}

}  // namespace console::detail
