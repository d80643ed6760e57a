#pragma once
// The _r constants: 0.5_r is the Real48 that read_real gives for "0.5",
// worked out by the compiler with read_real's own steps.
#include <array>
#include <cstddef>
#include <cstdint>

#include "console/number_syntax.h"
#include "console/real48.h"

namespace console {
namespace detail {

// read_real takes at most this many bytes as one item.
inline constexpr std::size_t real_item_capacity = 64;

template <char... characters>
inline constexpr std::array<std::uint8_t, sizeof...(characters)> constant_text{
    static_cast<std::uint8_t>(characters)...};

// A decimal constant: digits, a point, an exponent and its sign. (Hexadecimal,
// binary and digit separators are C++'s syntax, not read_real's.)
template <std::size_t length>
consteval bool is_decimal(const std::array<std::uint8_t, length>& text) {
    for (const std::uint8_t byte : text)
        if (!is_digit(byte) && byte != '.' && byte != 'e' && byte != 'E' && byte != '+' && byte != '-')
            return false;
    return true;
}

struct ConstantValue {
    Real48 value;
    bool fits = false;
};

template <std::size_t length>
consteval ConstantValue constant_value(const std::array<std::uint8_t, length>& text) {
    ConstantValue constant;
    constant.value = parse_real(text.data(), length, constant.fits);
    return constant;
}

}  // namespace detail

// 0.5_r, 3.14159_r, 1E-3_r, 2.5E10_r, 4_r: a real constant of a program.
template <char... characters>
consteval Real48 operator""_r() {
    constexpr const auto& text = detail::constant_text<characters...>;
    static_assert(detail::is_decimal(text),
                  "a real constant is written in decimal, as read_real reads it: 0.5_r, 1E-3_r");
    static_assert(text.size() <= detail::real_item_capacity,
                  "a real constant has at most 64 characters, as an item read_real reads");
    // Only a constant in read_real's syntax has a value to ask about.
    constexpr bool readable = detail::is_decimal(text) && text.size() <= detail::real_item_capacity;
    constexpr detail::ConstantValue constant = readable ? detail::constant_value(text) : detail::ConstantValue{{}, true};
    static_assert(constant.fits,
                  "the real constant does not fit in a Real48: at most 1.7014118346E+38, "
                  "its exponent within -63 to 63 (read_real stops with error 106 on it)");
    return constant.value;
}

}  // namespace console
