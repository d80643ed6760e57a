#pragma once
// The arithmetic kernels of Real48 on the value's parts, integers alone:
// each rounds by the type's own rules and reports an overflow instead of
// stopping, so the operators (console/real48.h) add the failure stop and
// the tests and the text conversions use the kernels as they are.
#include <bit>
#include <cstdint>
#include <type_traits>

namespace console::detail {

// A Real48 as the kernels work on it.
struct RealParts {
    // The 40-bit significand m (leading 1 included) in the top bits, m << 24,
    // so the working value W = m * 2^8 with its guard byte is the top 48
    // bits; 0 for zero.
    std::uint64_t significand = 0;
    std::int32_t exponent = 0;    // 1 to 255, biased by 129; 0 for zero
    std::uint32_t negative = 0;   // 1 for a negative value
};

inline constexpr std::uint64_t real_top_bit = std::uint64_t{1} << 63;
// The half of the last significand bit: the top bit of the guard byte.
inline constexpr std::uint64_t real_half = std::uint64_t{1} << 23;
// The 40 significand bits; the guard byte and the bits below it are dropped.
inline constexpr std::uint64_t real_significand_mask = ~((std::uint64_t{1} << 24) - 1);

// A whole number `magnitude` with the given sign, exact when the magnitude
// has at most 40 significant bits (the caller makes sure).
[[gnu::always_inline]] constexpr RealParts from_whole(std::uint64_t magnitude, std::uint32_t negative) {
    if (magnitude == 0) return RealParts{};
    const int leading = std::countl_zero(magnitude);
    return RealParts{magnitude << leading, 129 + 63 - leading, negative};
}

// The rounding step on a working value whose top bit is set, held in the
// top bits of `w`: add the half and keep 40 bits. Only the top bit of the
// guard byte can carry, so anything below it may hold leftover bits.
[[gnu::always_inline]] constexpr std::uint64_t round_working(std::uint64_t w, int& exponent) {
    const std::uint64_t sum = w + real_half;
    if (sum < w) {  // all 40 bits were 1: the significand becomes 1.0
        ++exponent;
        return real_top_bit;
    }
    return sum & real_significand_mask;
}

// The step every operation ends in (as SoftFloat's roundPack): the
// working value `w` (its top bit set; 0 for a zero result) rounded, then
// its exponent's range: above 255 `overflow` is set (the value then
// meaningless), below 1 the result is zero.
[[gnu::always_inline]] constexpr RealParts round_pack(std::uint64_t w, int exponent, std::uint32_t negative,
                                                      bool& overflow) {
    w = round_working(w, exponent);
    if (static_cast<unsigned>(exponent - 1) > 254u) [[unlikely]] {
        if (exponent > 255) overflow = true;
        return RealParts{};
    }
    return RealParts{w, exponent, negative};
}

// The kernels.

[[gnu::always_inline]] constexpr RealParts add(RealParts x, RealParts y, bool& overflow) {
    if (y.exponent == 0) return x;
    if (x.exponent == 0) return y;
    // A has the smaller exponent, x when they are equal.
    const bool swap = x.exponent > y.exponent;
    const RealParts a = swap ? y : x;
    const RealParts b = swap ? x : y;
    const int shift = b.exponent - a.exponent;
    if (shift >= 41) return b;
    // Bits shifted out below the guard byte are lost.
    const std::uint64_t wa = (a.significand >> shift) & ~std::uint64_t{0xFFFF};
    const std::uint64_t wb = b.significand;
    int exponent = b.exponent;
    std::uint64_t w;
    std::uint32_t negative;
    if (a.negative == b.negative) {
        negative = a.negative;
        w = wa + wb;
        if (w < wa) {  // reached 2^48: one bit right, the carry on top
            w = w >> 1 | real_top_bit;
            ++exponent;
        }
    } else if (wa >= wb) {
        w = wa - wb;
        negative = a.negative;
    } else {
        w = wb - wa;
        negative = b.negative;
    }
    if (w == 0) return RealParts{};
    const int leading = std::countl_zero(w);
    // The rule "zero once the normalisation takes the exponent below 1"
    // needs no check before the rounding: that rounding cannot carry it
    // back. A guard bit that rounds up comes from a shift of 2 or more,
    // which leaves at most one leading zero; below 1 would then need b's
    // exponent 1, and a's cannot be 2 less.
    return round_pack(w << leading, exponent - leading, negative, overflow);
}

// The addition with the sign of y reversed, also when y is zero.
[[gnu::always_inline]] constexpr RealParts subtract(RealParts x, RealParts y, bool& overflow) {
    y.negative ^= 1u;
    return add(x, y, overflow);
}

[[gnu::always_inline]] constexpr RealParts multiply(RealParts x, RealParts y, bool& overflow) {
    // The high half of (W_x 2^16)(W_y 2^16) is W_x W_y / 2^32: the top 48
    // bits of the 96-bit product, then 16 bits that the rounding never
    // reaches and that are cleared with the guard byte.
    const auto product = static_cast<unsigned __int128>(x.significand) * y.significand;
    const std::uint64_t w = static_cast<std::uint64_t>(product >> 64);
    const int low = static_cast<int>(~w >> 63);
    // A zero operand gives the exponent 0: the result zero.
    const int exponent = x.exponent == 0 || y.exponent == 0 ? 0 : x.exponent + y.exponent - 128 - low;
    return round_pack(w << low, exponent, x.negative ^ y.negative, overflow);
}

// floor((high * 2^64 + low) / divisor); the quotient fits 64 bits.
[[gnu::always_inline]] constexpr std::uint64_t divide_wide(std::uint64_t high, std::uint64_t low,
                                                           std::uint64_t divisor) {
#if defined(__x86_64__)
    if (!std::is_constant_evaluated()) {
        std::uint64_t quotient, remainder;
        asm("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor) : "cc");
        return quotient;
    }
#endif
    const auto dividend = static_cast<unsigned __int128>(high) << 64 | low;
    return static_cast<std::uint64_t>(dividend / divisor);
}

// x / y once the quotient of their significands is known:
// wide = floor(m_x 2^41 / m_y), 41 bits of m_x / m_y (42 when it is >= 1,
// the last one then dropped). x must not be zero.
[[gnu::always_inline]] constexpr RealParts divided(RealParts x, RealParts y, std::uint64_t wide,
                                                   bool& overflow) {
    const int whole = static_cast<int>(wide >> 41);
    const std::uint64_t bits41 = wide >> whole;
    // The 41st bit in the guard byte's top bit: the rounding raises the 40
    // bits by one when it is set, and looks at nothing beyond it.
    return round_pack(bits41 << 23, x.exponent - y.exponent + 128 + whole, x.negative ^ y.negative, overflow);
}

// The divisor must not be zero: that is the caller's failure 200.
[[gnu::always_inline]] constexpr RealParts divide(RealParts x, RealParts y, bool& overflow) {
    if (x.exponent == 0) return RealParts{};
    return divided(x, y, divide_wide(x.significand >> 23, x.significand << 41, y.significand), overflow);
}

}  // namespace console::detail
