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

// A division by a power of ten without the divide instruction, which is
// most of the time of read_real and write_real: the divisor's reciprocal
// r = ceil(2^121 / m_y), at most 82 bits, gives floor(m_x 2^41 / m_y) as
// floor(m_x r / 2^80) for every 40-bit m_x, exactly (Granlund and
// Montgomery: r m_y - 2^121 < m_y <= 2^40, and m_x 2^41 < 2^81).
struct Reciprocal {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
};

consteval std::array<Reciprocal, 39> make_reciprocals() {
    std::array<Reciprocal, 39> reciprocals{};
    for (std::size_t k = 0; k < reciprocals.size(); ++k) {
        const unsigned __int128 divisor = powers_of_ten[k].significand >> 24;
        const unsigned __int128 r = ((static_cast<unsigned __int128>(1) << 121) + divisor - 1) / divisor;
        reciprocals[k] = Reciprocal{static_cast<std::uint64_t>(r), static_cast<std::uint64_t>(r >> 64)};
    }
    return reciprocals;
}

constexpr std::array<Reciprocal, 39> reciprocals_of_powers = make_reciprocals();

std::uint64_t quotient_by_reciprocal(std::uint64_t x_significand, Reciprocal r) {
    const std::uint64_t m_x = x_significand >> 24;
    // m_x r < 2^122; m_x times the high half has at most 58 bits.
    const unsigned __int128 product = static_cast<unsigned __int128>(m_x) * r.low +
                                      (static_cast<unsigned __int128>(m_x * r.high) << 64);
    return static_cast<std::uint64_t>(product >> 80);
}

}  // namespace

Real48 power_of_ten(int k) { return Real48(powers_of_ten[static_cast<std::size_t>(k)]); }

RealParts scale_by_ten(RealParts x, int n, bool& overflow) {
    if (n >= 0) return multiply(x, powers_of_ten[static_cast<std::size_t>(n)], overflow);
    if (x.exponent == 0) return RealParts{};
    const auto k = static_cast<std::size_t>(-n);
    return divided(x, powers_of_ten[k], quotient_by_reciprocal(x.significand, reciprocals_of_powers[k]), overflow);
}

}  // namespace console::detail
