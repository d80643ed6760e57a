// The decimal digits of a Real48 and write_real's two text forms.
#include "console/real_text.h"

#include "console/output_impl.h"

namespace console {
namespace detail {

// Turns a Real48 into write_real's text. The magnitude is scaled by a power of ten until one digit
// stands before the point, and twelve digits are peeled off with integer steps; the layout step
// rounds them once and writes the fixed or scientific form into the caller's buffer. Zero keeps
// all digits and the exponent at 0 and takes the same path.
RealDigits real_digits(Real48 x) {
    RealDigits result{};
    if (x.is_zero()) return result;
    const Real48 magnitude = x.negative() ? -x : x;
    // 77/256 stands for the decimal logarithm of 2; >> rounds down.
    int exponent = ((magnitude.exponent() - 128) * 77 + 5) >> 8;
    // Exponent byte 1 gives (-127 * 77 + 5) >> 8 = -39, but the powers of ten end at 10^38.
    if (exponent == -39) exponent = -38;
    bool overflow = false;
    Real48 v = scale_by_ten(magnitude, -exponent, overflow);
    // The estimate can be one too high: 9 has byte 132, 313 >> 8 = 1, and 0.9 is brought back to 9
    // with exponent 0.
    if (v.exponent() < 129) {
        v = multiply(v, Real48(10), overflow);
        --exponent;
    }
    // 44 bits after the binary point; the integer part is the next digit.
    constexpr int point = 44;
    constexpr std::uint64_t fraction = (std::uint64_t{1} << point) - 1;
    std::uint64_t f = (RealParts::significand(v) >> 16) >> (132 - v.exponent());
    for (std::uint8_t& digit : result.digits) {
        digit = static_cast<std::uint8_t>(f >> point);
        f = (f & fraction) * 10;
    }
    result.exponent = exponent;
    return result;
}

std::size_t format_real(Real48 x, Integer width, Integer decimals, std::uint8_t* text) {
    const bool fixed = decimals >= 0;
    const int places = decimals > 11 ? 11 : decimals;
    int significant = width - 6;
    if (significant < 2) significant = 2;
    if (significant > 11) significant = 11;

    RealDigits value = real_digits(x);
    int exponent = value.exponent;

    // Round at place k; `kept` digits survive, every later one prints 0.
    int place = fixed ? places + exponent + 1 : significant;
    // Index 11, the twelfth digit, only decides the rounding.
    if (place > 11) place = 11;
    int kept = place < 0 ? 0 : place;
    if (place >= 0 && value.digits[place] >= 5) {
        int i = place - 1;
        // A digit that reaches 10 stays in the array, but `kept` drops to its index, so it prints
        // 0. Digits 9, 9, 7 with exponent 0 and one decimal become 10.0.
        for (; i >= 0 && ++value.digits[i] == 10; --i) kept = i;
        if (i < 0) {  // the carry made a new first digit
            value.digits[0] = 1;
            kept = 1;
            ++exponent;
        }
    }
    // `kept` is at most 11, so the long integer part of 1E38 never reads past the array.
    const auto digit = [&](int i) {
        return static_cast<std::uint8_t>(i < kept ? '0' + value.digits[i] : '0');
    };

    std::size_t length = 0;
    if (fixed) {
        if (x.negative()) text[length++] = '-';
        if (exponent < 0) {
            text[length++] = '0';
        } else {
            for (int i = 0; i <= exponent; ++i) text[length++] = digit(i);
        }
        if (places > 0) {
            text[length++] = '.';
            int next = exponent + 1;
            int zeros = 0;
            if (exponent < 0) {
                // 0.00123 has exponent -3: two zeros come before its first digit, fewer if
                // `places` is smaller.
                zeros = -exponent - 1 < places ? -exponent - 1 : places;
                next = 0;
            }
            for (int i = 0; i < zeros; ++i) text[length++] = '0';
            for (int i = zeros; i < places; ++i) text[length++] = digit(next++);
        }
    } else {
        text[length++] = x.negative() ? '-' : ' ';
        text[length++] = digit(0);
        text[length++] = '.';
        for (int i = 1; i < significant; ++i) text[length++] = digit(i);
        text[length++] = 'E';
        text[length++] = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        text[length++] = static_cast<std::uint8_t>('0' + magnitude / 10);
        text[length++] = static_cast<std::uint8_t>('0' + magnitude % 10);
    }
    return length;
}

}  // namespace detail

[[gnu::noinline]] void write_real(Real48 x, Integer width, Integer decimals) {
    const Where where = CONSOLE_CALLER();
    std::uint8_t text[detail::real_text_capacity];
    const std::size_t length = detail::format_real(x, width, decimals, text);
    detail::write_text_at(TextView{text, length}, width, where);
}

}  // namespace console
