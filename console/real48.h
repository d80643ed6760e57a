#pragma once
// Real48: the six-byte real type of the exercises and its operators. Every operation works on integers alone
// (console/real_arithmetic.h) and rounds by the type's own rules, so the
// digits a program prints are the same on every machine; hardware floating
// point would give other digits.
#include <array>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "console/arithmetic_failure.h"
#include "console/real_arithmetic.h"
#include "console/run_time_errors.h"
#include "console/types.h"

namespace console {

class Real48 {
public:
    // Zero, as every program-wide variable starts.
    constexpr Real48() = default;

    // Exact for every 32-bit integer.
    constexpr Real48(std::int32_t value)
        : parts_(detail::from_whole(value < 0 ? 0u - static_cast<std::uint32_t>(value)
                                              : static_cast<std::uint32_t>(value),
                                    value < 0)) {}
    constexpr Real48(Integer value) : Real48(static_cast<std::int32_t>(value)) {}

    // Never from a binary floating type: 0.5 as a double is not the value
    // that read_real gives for "0.5", and a silent conversion would make
    // a * 0.5 a whole number.
    template <std::floating_point Binary>
    constexpr Real48(Binary) {
        static_assert(detail::never<Binary>,
                      "a Real48 is never made from a binary floating type (double, float, long double): "
                      "write a real constant as an _r literal (0.5_r, 3.14159_r, 1E-3_r), "
                      "exactly what read_real gives for the same text");
    }

    // The value of the kernels' parts, and back.
    constexpr explicit Real48(detail::RealParts parts) : parts_(parts) {}
    constexpr detail::RealParts parts() const { return parts_; }

    // The six bytes: exponent biased by 129, then the 39 stored fraction
    // bits low byte first, the sign in the top bit of byte 5. An exponent
    // byte of 0 is zero whatever the other bytes hold.
    static constexpr Real48 from_bytes(const std::array<std::uint8_t, 6>& bytes) {
        if (bytes[0] == 0) return Real48();
        std::uint64_t fraction = 0;
        for (int i = 5; i >= 1; --i) fraction = fraction << 8 | bytes[i];
        return Real48(detail::RealParts{(fraction | std::uint64_t{1} << 39) << 24, bytes[0],
                                        static_cast<std::uint32_t>(fraction >> 39)});
    }

    constexpr std::array<std::uint8_t, 6> bytes() const {
        std::array<std::uint8_t, 6> bytes{};
        if (parts_.exponent == 0) return bytes;
        std::uint64_t fraction = (parts_.significand >> 24 & ((std::uint64_t{1} << 39) - 1)) |
                                 static_cast<std::uint64_t>(parts_.negative) << 39;
        bytes[0] = static_cast<std::uint8_t>(parts_.exponent);
        for (int i = 1; i <= 5; ++i, fraction >>= 8) bytes[i] = static_cast<std::uint8_t>(fraction);
        return bytes;
    }

    // Byte 0 of the layout: the exponent biased by 129, 0 for zero.
    constexpr std::uint8_t exponent() const { return static_cast<std::uint8_t>(parts_.exponent); }
    constexpr bool negative() const { return parts_.negative != 0; }
    constexpr bool is_zero() const { return parts_.exponent == 0; }

    // The sign reversed; zero stays zero, so no negative zero ever arises.
    friend constexpr Real48 operator-(Real48 x) {
        x.parts_.negative ^= x.parts_.exponent != 0;
        return x;
    }

    friend constexpr bool operator==(Real48 x, Real48 y) { return x.order_key() == y.order_key(); }
    friend constexpr std::strong_ordering operator<=>(Real48 x, Real48 y) {
        return x.order_key() <=> y.order_key();
    }

private:
    // Exponent first, then significand, as one signed number: the order of the values.
    constexpr std::int64_t order_key() const {
        const auto magnitude = static_cast<std::int64_t>(static_cast<std::uint64_t>(parts_.exponent) << 55 |
                                                         parts_.significand >> 9);
        return parts_.negative ? -magnitude : magnitude;
    }

    detail::RealParts parts_;
};

namespace detail {

// A kernel's result, or the overflow stop 205 of the calling statement.
CONSOLE_STATEMENT_INLINE inline Real48 checked(RealParts result, bool overflow) {
    if (overflow) [[unlikely]] CONSOLE_ARITHMETIC_FAILURE(floating_point_overflow);
    return Real48(result);
}

}  // namespace detail

// The operators are inlined into the calling statement, with their failure
// stop (205 overflow, 200 division by zero) out of line.

CONSOLE_STATEMENT_INLINE inline Real48 operator+(Real48 x, Real48 y) {
    bool overflow = false;
    const detail::RealParts sum = detail::add(x.parts(), y.parts(), overflow);
    return detail::checked(sum, overflow);
}

CONSOLE_STATEMENT_INLINE inline Real48 operator-(Real48 x, Real48 y) {
    bool overflow = false;
    const detail::RealParts difference = detail::subtract(x.parts(), y.parts(), overflow);
    return detail::checked(difference, overflow);
}

CONSOLE_STATEMENT_INLINE inline Real48 operator*(Real48 x, Real48 y) {
    bool overflow = false;
    const detail::RealParts product = detail::multiply(x.parts(), y.parts(), overflow);
    return detail::checked(product, overflow);
}

// The divisor is tested first: 0 / 0 is a division by zero too.
CONSOLE_STATEMENT_INLINE inline Real48 operator/(Real48 x, Real48 y) {
    if (y.is_zero()) [[unlikely]] CONSOLE_ARITHMETIC_FAILURE(division_by_zero);
    bool overflow = false;
    const detail::RealParts quotient = detail::divide(x.parts(), y.parts(), overflow);
    return detail::checked(quotient, overflow);
}

// x * x: the multiplication with both operands x.
CONSOLE_STATEMENT_INLINE inline Real48 square(Real48 x) { return x * x; }

}  // namespace console
