#pragma once
// Real48: the six-byte real type of the exercises. Every operation works on
// integers alone and rounds by the type's own rules, so the digits a
// program prints are the same on every machine; hardware floating point
// would give other digits.
#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "console/location.h"
#include "console/types.h"

namespace console {

namespace detail {
struct RealParts;
}

class Real48 {
public:
    // Zero, as every program-wide variable starts.
    constexpr Real48() = default;

    // Exact for every 32-bit integer.
    constexpr Real48(std::int32_t value) {
        if (value == 0) return;
        const std::uint32_t magnitude =
            value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
        const int leading = std::countl_zero(magnitude);
        significand_ = static_cast<std::uint64_t>(magnitude) << (32 + leading);
        exponent_ = 129 + 31 - leading;
        negative_ = value < 0;
    }

    // The six bytes: exponent biased by 129, then the 39 stored fraction
    // bits low byte first, the sign in the top bit of byte 5. An exponent
    // byte of 0 is zero whatever the other bytes hold.
    static constexpr Real48 from_bytes(const std::array<std::uint8_t, 6>& bytes) {
        Real48 x;
        if (bytes[0] == 0) return x;
        std::uint64_t fraction = 0;
        for (int i = 5; i >= 1; --i) fraction = fraction << 8 | bytes[i];
        x.negative_ = static_cast<std::uint32_t>(fraction >> 39);
        x.significand_ = (fraction | std::uint64_t{1} << 39) << 24;
        x.exponent_ = bytes[0];
        return x;
    }

    constexpr std::array<std::uint8_t, 6> bytes() const {
        std::array<std::uint8_t, 6> bytes{};
        if (exponent_ == 0) return bytes;
        std::uint64_t fraction = (significand_ >> 24 & ((std::uint64_t{1} << 39) - 1)) |
                                 static_cast<std::uint64_t>(negative_) << 39;
        bytes[0] = static_cast<std::uint8_t>(exponent_);
        for (int i = 1; i <= 5; ++i, fraction >>= 8) bytes[i] = static_cast<std::uint8_t>(fraction);
        return bytes;
    }

    // Byte 0 of the layout: the exponent biased by 129, 0 for zero.
    constexpr std::uint8_t exponent() const { return static_cast<std::uint8_t>(exponent_); }
    constexpr bool negative() const { return negative_ != 0; }
    constexpr bool is_zero() const { return exponent_ == 0; }

    // The sign reversed; zero stays zero, so no negative zero ever arises.
    friend constexpr Real48 operator-(Real48 x) {
        x.negative_ ^= x.exponent_ != 0;
        return x;
    }

    friend constexpr bool operator==(Real48 x, Real48 y) { return x.order_key() == y.order_key(); }
    friend constexpr std::strong_ordering operator<=>(Real48 x, Real48 y) {
        return x.order_key() <=> y.order_key();
    }

private:
    friend struct detail::RealParts;

    // Exponent first, then significand, as one signed number: the order of the values.
    constexpr std::int64_t order_key() const {
        const auto magnitude =
            static_cast<std::int64_t>(static_cast<std::uint64_t>(exponent_) << 55 | significand_ >> 9);
        return negative_ ? -magnitude : magnitude;
    }

    // The 40-bit significand m (leading 1 included) in the top bits, m << 24,
    // so the working value W = m * 2^8 with its guard byte is the top 48
    // bits; 0 for zero.
    std::uint64_t significand_ = 0;
    std::int32_t exponent_ = 0;    // 1 to 255, biased by 129; 0 for zero
    std::uint32_t negative_ = 0;   // 1 for a negative value
};

namespace detail {

inline constexpr std::uint64_t real_top_bit = std::uint64_t{1} << 63;
// The half of the last significand bit: the top bit of the guard byte.
inline constexpr std::uint64_t real_half = std::uint64_t{1} << 23;
// The 40 significand bits; the guard byte and the bits below it are dropped.
inline constexpr std::uint64_t real_significand_mask = ~((std::uint64_t{1} << 24) - 1);

struct RealParts {
    static constexpr std::uint64_t significand(Real48 x) { return x.significand_; }
    static constexpr int exponent(Real48 x) { return x.exponent_; }
    static constexpr std::uint32_t negative(Real48 x) { return x.negative_; }
    static constexpr Real48 make(std::uint64_t significand, int exponent, std::uint32_t negative) {
        Real48 x;
        x.significand_ = significand;
        x.exponent_ = exponent;
        x.negative_ = negative;
        return x;
    }
};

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

// The operations without their failure stop: `overflow` is set (and the
// value meaningless) when the exponent would exceed 255. A result too
// small for the type is zero.

[[gnu::always_inline]] constexpr Real48 add(Real48 x, Real48 y, bool& overflow) {
    using P = RealParts;
    if (P::exponent(y) == 0) return x;
    if (P::exponent(x) == 0) return y;
    // A has the smaller exponent, x when they are equal.
    const bool swap = P::exponent(x) > P::exponent(y);
    const Real48 a = swap ? y : x;
    const Real48 b = swap ? x : y;
    const int shift = P::exponent(b) - P::exponent(a);
    if (shift >= 41) return b;
    // Bits shifted out below the guard byte are lost.
    const std::uint64_t wa = (P::significand(a) >> shift) & ~std::uint64_t{0xFFFF};
    const std::uint64_t wb = P::significand(b);
    int exponent = P::exponent(b);
    std::uint64_t w;
    std::uint32_t negative;
    if (P::negative(a) == P::negative(b)) {
        negative = P::negative(a);
        w = wa + wb;
        if (w < wa) {  // reached 2^48: one bit right, the carry on top
            w = w >> 1 | real_top_bit;
            ++exponent;
        }
    } else if (wa >= wb) {
        w = wa - wb;
        negative = P::negative(a);
    } else {
        w = wb - wa;
        negative = P::negative(b);
    }
    if (w == 0) return Real48();
    const int leading = std::countl_zero(w);
    w <<= leading;
    exponent -= leading;
    if (exponent < 1) return Real48();
    w = round_working(w, exponent);
    if (exponent > 255) overflow = true;
    return P::make(w, exponent, negative);
}

[[gnu::always_inline]] constexpr Real48 multiply(Real48 x, Real48 y, bool& overflow) {
    using P = RealParts;
    // The high half of (W_x 2^16)(W_y 2^16) is W_x W_y / 2^32: the top 48
    // bits of the 96-bit product, then 16 bits that the rounding never
    // reaches and that are cleared with the guard byte.
    const auto product = static_cast<unsigned __int128>(P::significand(x)) * P::significand(y);
    std::uint64_t w = static_cast<std::uint64_t>(product >> 64);
    int exponent = P::exponent(x) + P::exponent(y) - 128;
    const int low = static_cast<int>(~w >> 63);
    w <<= low;
    exponent -= low;
    w = round_working(w, exponent);
    if (static_cast<unsigned>(exponent - 1) > 254u || P::exponent(x) == 0 || P::exponent(y) == 0)
        [[unlikely]] {
        if (P::exponent(x) != 0 && P::exponent(y) != 0 && exponent > 255) overflow = true;
        return Real48();
    }
    return P::make(w, exponent, P::negative(x) ^ P::negative(y));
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

// The divisor must not be zero: that is the caller's failure 200.
[[gnu::always_inline]] constexpr Real48 divide(Real48 x, Real48 y, bool& overflow) {
    using P = RealParts;
    if (P::exponent(x) == 0) return Real48();
    // q = m_x / m_y, 41 bits of it: floor(m_x 2^41 / m_y) has 42 bits when
    // q >= 1 and drops its last one then.
    const std::uint64_t sx = P::significand(x);
    const std::uint64_t wide = divide_wide(sx >> 23, sx << 41, P::significand(y));
    const int whole = static_cast<int>(wide >> 41);
    const std::uint64_t bits41 = wide >> whole;
    // The 41st bit raises the 40 bits by one; a carry out gives 1.0.
    std::uint64_t significand = (bits41 + 1) >> 1;
    const int carry = static_cast<int>(significand >> 40);
    significand >>= carry;
    const int exponent = P::exponent(x) - P::exponent(y) + 128 + whole + carry;
    if (static_cast<unsigned>(exponent - 1) > 254u) [[unlikely]] {
        if (exponent > 255) overflow = true;
        return Real48();
    }
    return P::make(significand << 24, exponent, P::negative(x) ^ P::negative(y));
}

// The failure stop of an operator, for the statement the operator is part
// of: the operators are inlined into that statement, so the return address
// of this call lies inside it.
[[noreturn, gnu::noinline, gnu::cold]] void real_failure(int number);

// The same, from a place in the caller that the compiler cannot share with
// any other failing operator: identical blocks of two statements would
// otherwise be merged into one call, and the statements would lose their
// own locations. An asm statement keeps the block apart.
#define CONSOLE_REAL_FAILURE(number)          \
    do {                                      \
        asm volatile("");                     \
        ::console::detail::real_failure(number); \
    } while (false)

inline constexpr int real_division_by_zero = 200;
inline constexpr int real_overflow = 205;
inline constexpr int real_invalid_operation = 207;
inline constexpr int real_bad_input = 106;

}  // namespace detail

// The operators are inlined into the calling statement, with their failure
// stop (205 overflow, 200 division by zero) out of line.

[[gnu::always_inline, gnu::artificial]] inline Real48 operator+(Real48 x, Real48 y) {
    bool overflow = false;
    const Real48 sum = detail::add(x, y, overflow);
    if (overflow) [[unlikely]] CONSOLE_REAL_FAILURE(detail::real_overflow);
    return sum;
}

// The addition with the sign of y reversed, also when y is zero.
[[gnu::always_inline, gnu::artificial]] inline Real48 operator-(Real48 x, Real48 y) {
    bool overflow = false;
    const Real48 difference =
        detail::add(x, detail::RealParts::make(detail::RealParts::significand(y), detail::RealParts::exponent(y),
                                               detail::RealParts::negative(y) ^ 1u),
                    overflow);
    if (overflow) [[unlikely]] CONSOLE_REAL_FAILURE(detail::real_overflow);
    return difference;
}

[[gnu::always_inline, gnu::artificial]] inline Real48 operator*(Real48 x, Real48 y) {
    bool overflow = false;
    const Real48 product = detail::multiply(x, y, overflow);
    if (overflow) [[unlikely]] CONSOLE_REAL_FAILURE(detail::real_overflow);
    return product;
}

// The divisor is tested first: 0 / 0 is a division by zero too.
[[gnu::always_inline, gnu::artificial]] inline Real48 operator/(Real48 x, Real48 y) {
    if (y.is_zero()) [[unlikely]] CONSOLE_REAL_FAILURE(detail::real_division_by_zero);
    bool overflow = false;
    const Real48 quotient = detail::divide(x, y, overflow);
    if (overflow) [[unlikely]] CONSOLE_REAL_FAILURE(detail::real_overflow);
    return quotient;
}

// x * x: the multiplication with both operands x.
[[gnu::always_inline, gnu::artificial]] inline Real48 square(Real48 x) { return x * x; }

namespace detail {

// A whole number written as a real literal ("4.0"): converted exactly, and
// rejected at compile time when the type cannot hold it exactly.
template <char... characters>
consteval Real48 real_literal() {
    constexpr char text[] = {characters..., '\0'};
    std::uint64_t value = 0;
    std::size_t i = 0;
    for (; text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value > (std::uint64_t{1} << 56)) throw "real literal too large";
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    if (i == 0) throw "real literal without digits";
    if (text[i] == '.')
        for (++i; text[i] == '0'; ++i) {
        }
    if (text[i] != '\0') throw "real literal must be a whole number";
    if (value == 0) return Real48();
    const int leading = std::countl_zero(value);
    if (64 - leading > 40 && (value << leading << 40) != 0) throw "real literal not exact";
    return RealParts::make(value << leading, 129 + 63 - leading, 0);
}

}  // namespace detail

// 4.0_r: a whole-number constant of a program.
template <char... characters>
consteval Real48 operator""_r() {
    return detail::real_literal<characters...>();
}

// Writes x on the output stream: width 17 and decimals -1 give the default
// scientific form, decimals 0 or more the fixed form; right-aligned in the
// width and never cut.
void write_real(Real48 x, Integer width = 17, Integer decimals = -1);

// Reads one real number item from the input; an item that is no number
// ends the program with error 106.
Real48 read_real();

}  // namespace console
