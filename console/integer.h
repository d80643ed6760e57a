#pragma once
// Integer: the course's 16-bit signed whole number, in every expression.
// Sums, differences, products and quotients keep the low 16 bits of the
// exact result (they wrap modulo 65536: 300 * 300 is 24464), wherever the
// expression stands; a division or remainder by zero is the run-time error
// 200 of its statement; comparisons are exact. C++'s int16_t would compute
// each expression in int.
#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "console/arithmetic_failure.h"
#include "console/run_time_errors.h"

namespace console {

class Integer;

namespace detail {

// Every value of the type is an Integer's value (Char, signed char, short).
template <typename T>
concept narrow_integral = std::integral<T> && !std::same_as<T, bool> &&
                          (sizeof(T) == 1 || (sizeof(T) == 2 && std::is_signed_v<T>));

// int is the type of an integer literal (12, -1): it stands for an Integer
// constant, so an int beside an Integer is taken as one, its low 16 bits.
template <typename T>
concept integer_partner = std::same_as<T, int> || narrow_integral<T>;

template <typename T>
concept integer_operand = std::same_as<T, Integer> || integer_partner<T>;

// One side an Integer, the other an Integer too or an operand above.
template <typename L, typename R>
concept integer_operands =
    integer_operand<L> && integer_operand<R> && (std::same_as<L, Integer> || std::same_as<R, Integer>);

// An Integer beside another arithmetic type: a wider whole number (unsigned,
// long, std::size_t, bool) or a binary floating one.
template <typename T>
concept foreign_arithmetic = std::is_arithmetic_v<T> && !integer_operand<T>;

template <typename L, typename R>
concept foreign_operands = (std::same_as<L, Integer> && foreign_arithmetic<R>) ||
                           (foreign_arithmetic<L> && std::same_as<R, Integer>);

template <typename T>
constexpr void refuse_foreign() {
    static_assert(never<T> || !std::floating_point<T>,
                  "an Integer never computes with a binary floating type (double, float): "
                  "a real number is a Real48, made exactly from the Integer (Real48(a), 0.5_r)");
    static_assert(never<T> || std::floating_point<T>,
                  "an Integer computes only with Integers, integer literals and types no wider (Char, short): "
                  "say what a wider one (unsigned, long, std::size_t) does: static_cast<Integer>(x) "
                  "for its low 16 bits, or std::int32_t{a} * std::int32_t{b} to compute in 32 bits");
}

}  // namespace detail

class Integer {
public:
    // Zero, as every program-wide variable starts.
    constexpr Integer() = default;

    // A literal or an int: its low 16 bits. Char, signed char, short: exact.
    template <detail::integer_partner T>
    constexpr Integer(T value) : value_(static_cast<std::int16_t>(value)) {}

    // A wider whole number only when the program says so: its low 16 bits.
    template <std::integral Wide>
        requires detail::foreign_arithmetic<Wide>
    constexpr explicit Integer(Wide value) : value_(static_cast<std::int16_t>(value)) {}

    template <std::floating_point Binary>
    constexpr Integer(Binary) {
        detail::refuse_foreign<Binary>();
    }

    template <detail::foreign_arithmetic Other>
    constexpr Integer& operator=(Other) {
        detail::refuse_foreign<Other>();
        return *this;
    }

    // Exact: what write_integer, Real48 and a 32-bit variable take.
    constexpr operator std::int32_t() const { return value_; }

    // The low 16 bits of a 32-bit result.
    static constexpr Integer wrap(std::int32_t value) { return Integer(static_cast<std::int16_t>(value)); }

    constexpr Integer& operator++() { return *this = wrap(value_ + 1); }
    constexpr Integer& operator--() { return *this = wrap(value_ - 1); }
    constexpr Integer operator++(int) {
        const Integer before = *this;
        ++*this;
        return before;
    }
    constexpr Integer operator--(int) {
        const Integer before = *this;
        --*this;
        return before;
    }

    // -(-32768) is -32768 again.
    friend constexpr Integer operator-(Integer x) { return wrap(-x.value_); }
    friend constexpr Integer operator+(Integer x) { return x; }
    friend constexpr Integer operator~(Integer x) { return wrap(~x.value_); }

    template <typename T>
    constexpr Integer& operator+=(T y);
    template <typename T>
    constexpr Integer& operator-=(T y);
    template <typename T>
    constexpr Integer& operator*=(T y);
    template <typename T>
    constexpr Integer& operator/=(T y);
    template <typename T>
    constexpr Integer& operator%=(T y);

private:
    std::int16_t value_ = 0;
};

namespace detail {

// Either operand as a 32-bit number: an int by its low 16 bits.
template <typename T>
constexpr std::int32_t wide(T operand) {
    return static_cast<std::int32_t>(Integer(operand));
}

// Not constexpr: a constant expression that calls it is no constant.
inline void an_integer_division_by_zero() {}

}  // namespace detail

#define CONSOLE_INTEGER_REFUSAL(op)                                                     \
    template <typename L, typename R>                                                   \
        requires detail::foreign_operands<L, R>                                         \
    constexpr Integer operator op(L, R) {                                               \
        detail::refuse_foreign<std::conditional_t<std::is_same_v<L, Integer>, R, L>>(); \
        return {};                                                                      \
    }

#define CONSOLE_INTEGER_OPERATOR(op)                                                             \
    template <typename L, typename R>                                                            \
        requires detail::integer_operands<L, R>                                                  \
    [[gnu::always_inline, gnu::artificial]] inline constexpr Integer operator op(L x, R y) {     \
        return Integer::wrap(detail::wide(x) op detail::wide(y));                                \
    }                                                                                            \
    CONSOLE_INTEGER_REFUSAL(op)

// A divisor of 0 stops the statement before any division: no trap, natively
// or in WebAssembly; a constant division by zero does not compile. The stop
// stands in the operator itself, which is inlined into the statement: the
// debug information leads from it to the statement's line (the page's line
// table too, web/line-table).
#define CONSOLE_INTEGER_DIVISION(op)                                                             \
    template <typename L, typename R>                                                            \
        requires detail::integer_operands<L, R>                                                  \
    CONSOLE_STATEMENT_INLINE inline constexpr Integer operator op(L x, R y) {                    \
        const std::int32_t divisor = detail::wide(y);                                            \
        if (divisor == 0) [[unlikely]] {                                                         \
            if (std::is_constant_evaluated()) detail::an_integer_division_by_zero();             \
            CONSOLE_ARITHMETIC_FAILURE(division_by_zero);                                        \
        }                                                                                        \
        return Integer::wrap(detail::wide(x) op divisor);                                        \
    }                                                                                            \
    CONSOLE_INTEGER_REFUSAL(op)

CONSOLE_INTEGER_OPERATOR(+)
CONSOLE_INTEGER_OPERATOR(-)
CONSOLE_INTEGER_OPERATOR(*)
// Truncated toward zero, the remainder with the dividend's sign (the
// course's div and mod); -32768 / -1 wraps to -32768.
CONSOLE_INTEGER_DIVISION(/)
CONSOLE_INTEGER_DIVISION(%)
CONSOLE_INTEGER_OPERATOR(&)
CONSOLE_INTEGER_OPERATOR(|)
CONSOLE_INTEGER_OPERATOR(^)
#undef CONSOLE_INTEGER_DIVISION
#undef CONSOLE_INTEGER_REFUSAL
#undef CONSOLE_INTEGER_OPERATOR

// Comparisons are exact: an int compared with an Integer keeps all its bits
// (a 32-bit counter past 32767 is greater than every Integer).
template <typename L, typename R>
    requires detail::integer_operands<L, R>
constexpr bool operator==(L x, R y) {
    return static_cast<std::int32_t>(x) == static_cast<std::int32_t>(y);
}
template <typename L, typename R>
    requires detail::integer_operands<L, R>
constexpr std::strong_ordering operator<=>(L x, R y) {
    return static_cast<std::int32_t>(x) <=> static_cast<std::int32_t>(y);
}
template <typename L, typename R>
    requires detail::foreign_operands<L, R>
constexpr bool operator==(L, R) {
    detail::refuse_foreign<std::conditional_t<std::is_same_v<L, Integer>, R, L>>();
    return false;
}
template <typename L, typename R>
    requires detail::foreign_operands<L, R>
constexpr std::strong_ordering operator<=>(L, R) {
    detail::refuse_foreign<std::conditional_t<std::is_same_v<L, Integer>, R, L>>();
    return std::strong_ordering::equal;
}

// Shifts would count past the 16 bits; multiply or divide by a power of two.
template <typename L, typename R>
    requires detail::integer_operands<L, R> || detail::foreign_operands<L, R>
constexpr Integer operator<<(L, R) {
    static_assert(detail::never<L>, "an Integer has no shifts: write a * 2 or a / 2");
    return {};
}
template <typename L, typename R>
    requires detail::integer_operands<L, R> || detail::foreign_operands<L, R>
constexpr Integer operator>>(L, R) {
    static_assert(detail::never<L>, "an Integer has no shifts: write a * 2 or a / 2");
    return {};
}

template <typename T>
constexpr Integer& Integer::operator+=(T y) { return *this = *this + y; }
template <typename T>
constexpr Integer& Integer::operator-=(T y) { return *this = *this - y; }
template <typename T>
constexpr Integer& Integer::operator*=(T y) { return *this = *this * y; }
template <typename T>
constexpr Integer& Integer::operator/=(T y) { return *this = *this / y; }
template <typename T>
constexpr Integer& Integer::operator%=(T y) { return *this = *this % y; }

}  // namespace console
