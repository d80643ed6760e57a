// The division by a power of ten through its reciprocal.
#include "console/real_powers.h"

namespace console::detail {
namespace {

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

RealParts divide_by_power_of_ten(RealParts x, int k, bool& overflow) {
    if (x.exponent == 0) return RealParts{};
    const auto power = static_cast<std::size_t>(k);
    return divided(x, powers_of_ten[power], quotient_by_reciprocal(x.significand, reciprocals_of_powers[power]),
                   overflow);
}

}  // namespace console::detail
