// The decimal digits of a Real48 and write_real's two text forms.
#include "console/real_format.h"

#include "console/real_powers.h"

namespace console::detail {
namespace {

// The digits into `result`, which starts as all zeros. format_real reads
// them where they were stored, byte by byte: returned in two registers
// they would be read back whole from single-byte stores, which the
// processor cannot forward.
void find_digits(Real48 x, RealDigits& result) {
    if (x.is_zero()) return;
    const Real48 magnitude = x.negative() ? -x : x;
    // 77/256 stands for the decimal logarithm of 2; >> rounds down.
    int exponent = ((magnitude.exponent() - 128) * 77 + 5) >> 8;
    if (exponent == -39) exponent = -38;
    bool overflow = false;
    // Times 10^0 is the value itself.
    RealParts v = exponent == 0 ? magnitude.parts() : scale_by_ten(magnitude.parts(), -exponent, overflow);
    if (v.exponent < 129) {
        v = multiply(v, from_whole(10, 0), overflow);
        --exponent;
    }
    // 44 bits after the binary point; the integer part is the first digit.
    // Times 100 gives the next two digits at once, exactly those that two
    // steps times 10 would give.
    constexpr int point = 44;
    constexpr std::uint64_t fraction = (std::uint64_t{1} << point) - 1;
    const std::uint64_t f = (v.significand >> 16) >> (132 - v.exponent);
    result.digits[0] = static_cast<std::uint8_t>(f >> point);
    std::uint64_t rest = f & fraction;
    for (int i = 1; i < 11; i += 2) {
        rest *= 100;
        const auto pair = static_cast<std::uint8_t>(rest >> point);
        result.digits[i] = static_cast<std::uint8_t>(pair / 10);
        result.digits[i + 1] = static_cast<std::uint8_t>(pair % 10);
        rest &= fraction;
    }
    result.digits[11] = static_cast<std::uint8_t>((rest * 10) >> point);
    result.exponent = exponent;
}

// The digits rounded at a place: `kept` of them survive, every later one
// prints 0.
struct RoundedDigits {
    RealDigits value;
    int kept = 12;

    // The digit there decides, and a carry may make a new first digit
    // (raising the exponent). A place below 0 keeps no digit.
    void round_at(int place) {
        if (place > 11) place = 11;
        kept = place < 0 ? 0 : place;
        if (place < 0 || value.digits[place] < 5) return;
        int i = place - 1;
        for (; i >= 0 && ++value.digits[i] == 10; --i) kept = i;
        if (i < 0) {
            value.digits[0] = 1;
            kept = 1;
            ++value.exponent;
        }
    }

    std::uint8_t text(int i) const {
        return static_cast<std::uint8_t>(i < kept ? '0' + value.digits[i] : '0');
    }
};

// "-ddd.ddd": every integer digit, then `places` decimals (none, no point).
std::size_t write_fixed(bool negative, const RoundedDigits& rounded, int places, std::uint8_t* text) {
    const int exponent = rounded.value.exponent;
    std::size_t length = 0;
    if (negative) text[length++] = '-';
    if (exponent < 0) {
        text[length++] = '0';
    } else {
        for (int i = 0; i <= exponent; ++i) text[length++] = rounded.text(i);
    }
    if (places == 0) return length;
    text[length++] = '.';
    int next = exponent + 1;
    int zeros = 0;
    if (exponent < 0) {
        zeros = -exponent - 1 < places ? -exponent - 1 : places;
        next = 0;
    }
    for (int i = 0; i < zeros; ++i) text[length++] = '0';
    for (int i = zeros; i < places; ++i) text[length++] = rounded.text(next++);
    return length;
}

// " d.dddE+dd": the sign or a blank, `significant` digits, the exponent.
std::size_t write_scientific(bool negative, const RoundedDigits& rounded, int significant, std::uint8_t* text) {
    std::size_t length = 0;
    text[length++] = negative ? '-' : ' ';
    text[length++] = rounded.text(0);
    text[length++] = '.';
    for (int i = 1; i < significant; ++i) text[length++] = rounded.text(i);
    const int exponent = rounded.value.exponent;
    text[length++] = 'E';
    text[length++] = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    text[length++] = static_cast<std::uint8_t>('0' + magnitude / 10);
    text[length++] = static_cast<std::uint8_t>('0' + magnitude % 10);
    return length;
}

}  // namespace

RealDigits real_digits(Real48 x) {
    RealDigits result{};
    find_digits(x, result);
    return result;
}

std::size_t format_real(Real48 x, Integer width, Integer decimals, std::uint8_t* text) {
    RoundedDigits digits{};
    find_digits(x, digits.value);
    if (decimals >= 0) {
        const int places = decimals > 11 ? 11 : static_cast<int>(decimals);
        digits.round_at(places + digits.value.exponent + 1);
        return write_fixed(x.negative(), digits, places, text);
    }
    int significant = width - 6;
    if (significant < 2) significant = 2;
    if (significant > 11) significant = 11;
    digits.round_at(significant);
    return write_scientific(x.negative(), digits, significant, text);
}

}  // namespace console::detail
