// The failure stop of the Real48 operators and the powers of ten.
#include "console/output.h"
#include "console/real_text.h"

namespace console::detail {

void real_failure(int number) { stop_with_error(number, CONSOLE_CALLER()); }

namespace {

// The Real48 nearest to 10^(4j): the exact power cut to 40 bits and
// rounded by the bit after them (a half cannot occur for these powers).
consteval Real48 nearest_power(int j) {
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
    return RealParts::make(static_cast<std::uint64_t>(significand) << 24, exponent, 0);
}

consteval std::array<Real48, 39> make_powers() {
    std::array<Real48, 39> powers{};
    const Real48 ten(10);
    for (int k = 0; k <= 38; ++k) {
        Real48 p = nearest_power(k / 4);
        bool overflow = false;
        for (int i = 0; i < k % 4; ++i) p = multiply(p, ten, overflow);
        if (overflow) throw "power of ten out of range";
        powers[static_cast<std::size_t>(k)] = p;
    }
    return powers;
}

constexpr std::array<Real48, 39> powers_of_ten = make_powers();

}  // namespace

Real48 power_of_ten(int k) { return powers_of_ten[static_cast<std::size_t>(k)]; }

Real48 scale_by_ten(Real48 x, int n, bool& overflow) {
    return n >= 0 ? multiply(x, power_of_ten(n), overflow) : divide(x, power_of_ten(-n), overflow);
}

}  // namespace console::detail
