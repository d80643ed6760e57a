// Input items as read_real and read_integer take them: any bytes, up to
// 64 and 32 of them. The integer syntax is checked against the C
// library; a real that is accepted must print in both forms within bounds.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/input_impl.h"
#include "console/real48.h"
#include "console/real_format.h"
#include "console/real_parse.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// The integer syntax, written again with strtoll on a checked shape.
bool expected_integer(const std::uint8_t* item, std::size_t length, std::int32_t& value) {
    std::size_t i = 0;
    const bool negative = i < length && item[i] == '-';
    if (i < length && (item[i] == '-' || item[i] == '+')) ++i;
    const bool hexadecimal = i < length && item[i] == '$';
    if (hexadecimal) ++i;
    if (i == length) return false;
    std::string digits;
    for (; i < length; ++i) {
        const char c = static_cast<char>(item[i]);
        const bool ok = hexadecimal ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '9');
        if (!ok) return false;
        digits += c;
    }
    // Leading zeros do not count towards the limits.
    const auto first = digits.find_first_not_of('0');
    digits = first == std::string::npos ? "0" : digits.substr(first);
    if (digits.size() > 12) return false;
    const long long magnitude = std::strtoll(digits.c_str(), nullptr, hexadecimal ? 16 : 10);
    if (hexadecimal) {
        if (magnitude > 0xFFFFFFFFll) return false;
        const auto bits = static_cast<std::uint32_t>(magnitude);
        value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
        return true;
    }
    const long long signed_value = negative ? -magnitude : magnitude;
    if (signed_value < INT32_MIN || signed_value > INT32_MAX) return false;
    value = static_cast<std::int32_t>(signed_value);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using console::Real48;
    const std::size_t real_length = size < 64 ? size : 64;
    bool valid = false;
    const Real48 value = console::detail::parse_real(data, real_length, valid);
    if (valid) {
        require(Real48::from_bytes(value.bytes()) == value);
        std::uint8_t text[console::detail::real_text_capacity];
        require(console::detail::format_real(value, 17, -1, text) == 17);
        const auto decimals = static_cast<console::Integer>(size > 0 ? data[0] % 16 : 2);
        require(console::detail::format_real(value, 0, decimals, text) <= console::detail::real_text_capacity);
    } else {
        require(value.is_zero());
    }

    const std::size_t integer_length = size < 32 ? size : 32;
    std::int32_t got = 0, want = 0;
    const bool accepted = console::detail::parse_integer(data, integer_length, got);
    require(accepted == expected_integer(data, integer_length, want));
    if (accepted) require(got == want);
    return 0;
}
