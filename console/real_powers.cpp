// The table of the powers of ten, built at compile time.
#include "console/real_powers.h"

#include <array>

namespace console::detail {
namespace {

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

consteval std::array<RealParts, 39> make_powers() {
    std::array<RealParts, 39> powers{};
    const RealParts ten = from_whole(10, 0);
    for (int k = 0; k <= 38; ++k) {
        RealParts p = nearest_power(k / 4);
        bool overflow = false;
        for (int i = 0; i < k % 4; ++i) p = multiply(p, ten, overflow);
        if (overflow) throw "power of ten out of range";
        powers[static_cast<std::size_t>(k)] = p;
    }
    return powers;
}

constexpr std::array<RealParts, 39> powers_of_ten = make_powers();

}  // namespace

Real48 power_of_ten(int k) { return Real48(powers_of_ten[static_cast<std::size_t>(k)]); }

RealParts scale_by_ten(RealParts x, int n, bool& overflow) {
    return n >= 0 ? multiply(x, powers_of_ten[static_cast<std::size_t>(n)], overflow)
                  : divide(x, powers_of_ten[static_cast<std::size_t>(-n)], overflow);
}

}  // namespace console::detail
