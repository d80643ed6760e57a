#include "programs/weekday/scan_int.h"

#include <cstdint>
#include <limits>

#include "programs/weekday/text_input.h"

namespace {

bool is_white_space(int byte) { return byte == ' ' || (byte >= 9 && byte <= 13); }

bool is_decimal_digit(int byte) { return byte >= '0' && byte <= '9'; }

// The digit's value in the radix, or -1 for a byte that is no such digit.
int digit_value(int byte, unsigned radix) {
    int value = -1;
    if (is_decimal_digit(byte)) value = byte - '0';
    else if (byte >= 'a' && byte <= 'f') value = byte - 'a' + 10;
    else if (byte >= 'A' && byte <= 'F') value = byte - 'A' + 10;
    return value >= 0 && static_cast<unsigned>(value) < radix ? value : -1;
}

// The radix from the start of the number. Takes the "0x" or "0X" of a
// hexadecimal number, and the leading "0" of an octal one: a first digit
// of value 0 adds nothing.
unsigned take_radix() {
    if (peek_input() != '0') return 10;
    take_input();
    const int next = peek_input();
    if (next == 'x' || next == 'X') {
        take_input();
        return 16;
    }
    return 8;
}

}  // namespace

void scan_int(std::int16_t* value) {
    while (is_white_space(peek_input())) take_input();
    bool negative = false;
    if (peek_input() == '+' || peek_input() == '-') {
        negative = peek_input() == '-';
        take_input();
    }
    if (!is_decimal_digit(peek_input())) return;

    const unsigned radix = take_radix();
    constexpr std::uint64_t largest_magnitude = 0xFFFFFFFF;
    std::uint64_t magnitude = 0;
    bool saturated = false;
    for (int digit = digit_value(peek_input(), radix); digit >= 0;
         digit = digit_value(peek_input(), radix)) {
        take_input();
        magnitude = magnitude * radix + static_cast<unsigned>(digit);
        if (magnitude > largest_magnitude) {
            saturated = true;
            break;
        }
    }

    // Beyond 32 bits the value stops at the 32-bit limit of its sign.
    std::int32_t number;
    if (saturated)
        number = negative ? std::numeric_limits<std::int32_t>::min()
                          : std::numeric_limits<std::int32_t>::max();
    else
        number = static_cast<std::int32_t>(negative ? 0u - static_cast<std::uint32_t>(magnitude)
                                                    : static_cast<std::uint32_t>(magnitude));
    *value = static_cast<std::int16_t>(number);
}
