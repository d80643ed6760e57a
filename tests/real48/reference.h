#pragma once
// A second, deliberately plain Real48: straight on the six-byte layout,
// one bit at a time where the rules say so, with wide integers for the
// exact intermediate values. Shares no code with the console library, so
// the two agreeing on many operands means something.
#include <array>
#include <cstdint>

namespace reference {

using Bytes = std::array<std::uint8_t, 6>;

enum class Outcome { value, overflow, division_by_zero };

struct Result {
    Outcome outcome = Outcome::value;
    Bytes bytes{};
};

struct Working {
    int exponent = 0;
    bool negative = false;
    std::uint64_t w = 0;  // 48 bits: the 40-bit significand, then the guard byte
};

constexpr std::uint64_t bit47 = std::uint64_t{1} << 47;
constexpr std::uint64_t bit48 = std::uint64_t{1} << 48;

inline bool is_zero(const Bytes& b) { return b[0] == 0; }

inline Working unpack(const Bytes& b) {
    std::uint64_t stored = 0;
    for (int i = 5; i >= 1; --i) stored = stored * 256 + b[i];
    Working x;
    x.exponent = b[0];
    x.negative = (stored >> 39) != 0;
    const std::uint64_t fraction = stored % (std::uint64_t{1} << 39);
    x.w = ((std::uint64_t{1} << 39) + fraction) * 256;
    return x;
}

inline Bytes pack(const Working& x) {
    Bytes b{};
    std::uint64_t stored = (x.w / 256) % (std::uint64_t{1} << 39);
    if (x.negative) stored += std::uint64_t{1} << 39;
    b[0] = static_cast<std::uint8_t>(x.exponent);
    for (int i = 1; i <= 5; ++i) {
        b[i] = static_cast<std::uint8_t>(stored % 256);
        stored /= 256;
    }
    return b;
}

inline Result value(const Bytes& b) { return {Outcome::value, b}; }
inline Result zero() { return {Outcome::value, Bytes{}}; }
inline Result overflow() { return {Outcome::overflow, Bytes{}}; }

// The rounding step: add 128, a carry to 2^48 gives 1.0 one exponent up.
inline void round(Working& x) {
    x.w += 128;
    if (x.w >= bit48) {
        x.w = bit47;
        x.exponent += 1;
    }
    x.w -= x.w % 256;
}

inline Result add(const Bytes& xb, const Bytes& yb) {
    if (is_zero(yb)) return value(xb);
    if (is_zero(xb)) return value(yb);
    Working a = unpack(xb), b = unpack(yb);
    if (a.exponent > b.exponent) std::swap(a, b);
    const int d = b.exponent - a.exponent;
    if (d >= 41) return value(pack(b));
    for (int i = 0; i < d; ++i) a.w /= 2;
    Working r;
    r.exponent = b.exponent;
    if (a.negative == b.negative) {
        r.negative = a.negative;
        r.w = a.w + b.w;
        if (r.w >= bit48) {
            r.w /= 2;
            r.exponent += 1;
            if (r.exponent > 255) return overflow();
        }
    } else {
        const auto difference = static_cast<std::int64_t>(a.w) - static_cast<std::int64_t>(b.w);
        if (difference < 0) {
            r.w = static_cast<std::uint64_t>(-difference);
            r.negative = b.negative;
        } else {
            r.w = static_cast<std::uint64_t>(difference);
            r.negative = a.negative;
        }
        if (r.w == 0) return zero();
        while (r.w < bit47) {
            r.w *= 2;
            r.exponent -= 1;
            if (r.exponent == 0) return zero();
        }
    }
    round(r);
    if (r.exponent > 255) return overflow();
    return value(pack(r));
}

inline Result subtract(const Bytes& x, const Bytes& y) {
    Bytes reversed = y;
    reversed[5] ^= 0x80;
    return add(x, reversed);
}

inline Result multiply(const Bytes& xb, const Bytes& yb) {
    if (is_zero(xb) || is_zero(yb)) return zero();
    const Working x = unpack(xb), y = unpack(yb);
    const unsigned __int128 exact = static_cast<unsigned __int128>(x.w) * y.w;
    Working r;
    r.w = static_cast<std::uint64_t>(exact / (static_cast<unsigned __int128>(1) << 48));
    r.exponent = x.exponent + y.exponent - 128;
    r.negative = x.negative != y.negative;
    if (r.w < bit47) {
        r.w *= 2;
        r.exponent -= 1;
    }
    round(r);
    if (r.exponent > 255) return overflow();
    if (r.exponent < 1) return zero();
    return value(pack(r));
}

inline Result divide(const Bytes& xb, const Bytes& yb) {
    if (is_zero(yb)) return {Outcome::division_by_zero, Bytes{}};
    if (is_zero(xb)) return zero();
    const Working x = unpack(xb), y = unpack(yb);
    const std::uint64_t mx = x.w / 256, my = y.w / 256;
    int exponent = x.exponent - y.exponent + 129;
    // Long division, one quotient bit at a time: the integer bit of q (or
    // of 2q), then 40 bits after the point.
    std::uint64_t remainder = mx;
    if (remainder < my) {
        remainder *= 2;
        exponent -= 1;
    }
    std::uint64_t bits = 0;
    for (int i = 0; i < 41; ++i) {
        bits *= 2;
        if (remainder >= my) {
            remainder -= my;
            bits += 1;
        }
        remainder *= 2;
    }
    std::uint64_t significand = bits / 2 + bits % 2;
    if (significand == (std::uint64_t{1} << 40)) {
        significand /= 2;
        exponent += 1;
    }
    if (exponent < 1) return zero();
    if (exponent > 255) return overflow();
    Working r;
    r.exponent = exponent;
    r.negative = x.negative != y.negative;
    r.w = significand * 256;
    return value(pack(r));
}

// -1, 0 or 1, from the exact values: m * 2^e compared after lining up.
inline int compare(const Bytes& xb, const Bytes& yb) {
    const auto sign_of = [](const Bytes& b) { return is_zero(b) ? 0 : (b[5] & 0x80) ? -1 : 1; };
    const int sx = sign_of(xb), sy = sign_of(yb);
    if (sx != sy) return sx < sy ? -1 : 1;
    if (sx == 0) return 0;
    const Working x = unpack(xb), y = unpack(yb);
    // Both magnitudes as 40-bit significands at the larger exponent's scale.
    const int shift = x.exponent - y.exponent;
    unsigned __int128 mx = x.w, my = y.w;
    if (shift > 0) mx <<= (shift > 60 ? 60 : shift);
    if (shift < 0) my <<= (-shift > 60 ? 60 : -shift);
    const int magnitude = mx < my ? -1 : mx > my ? 1 : 0;
    return sx * magnitude;
}

// Exact for every 32-bit integer: the bits of the magnitude under the leading one.
inline Bytes from_integer(std::int64_t value) {
    if (value == 0) return Bytes{};
    Working r;
    r.negative = value < 0;
    std::uint64_t magnitude = static_cast<std::uint64_t>(value < 0 ? -value : value);
    r.exponent = 129 + 39;
    while (magnitude < (std::uint64_t{1} << 39)) {
        magnitude *= 2;
        r.exponent -= 1;
    }
    r.w = magnitude * 256;
    return pack(r);
}

}  // namespace reference
