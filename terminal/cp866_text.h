#pragma once
// Program texts: written in UTF-8 in the source, stored as code page 866
// bytes, converted once by the compiler. The console names them as its own
// (console/text.h); a program with streams of its own uses them from here.
#include <cstddef>
#include <cstdint>

#include "terminal/cp866.h"

namespace terminal {

// A run of code page 866 bytes that some other object owns.
struct TextView {
    const std::uint8_t* bytes = nullptr;
    std::size_t length = 0;
};

// A text literal after conversion; N bounds its length.
template <std::size_t N>
struct CpText {
    std::uint8_t bytes[N > 0 ? N : 1]{};
    std::size_t length = 0;

    constexpr operator TextView() const { return {bytes, length}; }
};

namespace detail {

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
    }
};

consteval char32_t next_code_point(const char* text, std::size_t& i) {
    const auto lead = static_cast<std::uint8_t>(text[i++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t code_point = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k)
        code_point = (code_point << 6) | (static_cast<std::uint8_t>(text[i++]) & 0x3F);
    return code_point;
}

// Only '?' itself stands for '?': any other character that becomes one is
// missing from the code page.
consteval bool in_cp866(char32_t code_point) {
    return code_point == U'?' || cp866_from_code_point(code_point) != '?';
}

template <std::size_t N>
consteval bool all_in_cp866(const Utf8Literal<N>& literal) {
    for (std::size_t i = 0; i < N - 1;)
        if (!in_cp866(next_code_point(literal.bytes, i))) return false;
    return true;
}

}  // namespace detail

// "текст"_cp: the code page 866 bytes of a UTF-8 literal.
template <detail::Utf8Literal literal>
consteval auto operator""_cp() {
    // A literal character missing from the code page is a mistake in the
    // program text: reject it at compile time rather than print '?'. (A
    // static assertion, not a throw: the page's compiler has no exceptions.)
    static_assert(detail::all_in_cp866(literal), "character not in code page 866");
    constexpr std::size_t size = sizeof(literal.bytes) - 1;  // without the NUL
    CpText<size> text;
    for (std::size_t i = 0; i < size;)
        text.bytes[text.length++] =
            cp866_from_code_point(detail::next_code_point(literal.bytes, i));
    return text;
}

}  // namespace terminal
