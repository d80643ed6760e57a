// Input items as read_real and read_integer take them: any bytes, up to
// 64 and 32 of them. The integer syntax is checked against the C
// library; a real that is accepted must print in both forms within bounds.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "console/number_syntax.h"
#include "console/real48.h"
#include "console/real_format.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// The integer syntax, written again in another way: the shape checked by a
// regular expression, the sign left to strtoll, and the hexadecimal value
// taken modulo 2^32 by a conversion.
bool expected_integer(const std::uint8_t* item, std::size_t length, std::int32_t& value) {
    static const std::regex shape("([+-]?)(?:([0-9]+)|\\$([0-9A-Fa-f]+))");
    const std::string text(reinterpret_cast<const char*>(item), length);
    std::smatch parts;
    if (!std::regex_match(text, parts, shape)) return false;
    const bool hexadecimal = parts[3].matched;
    std::string digits = parts[hexadecimal ? 3 : 2].str();
    // Leading zeros do not count towards the limits.
    const auto first = digits.find_first_not_of('0');
    digits = first == std::string::npos ? "0" : digits.substr(first);
    if (digits.size() > 12) return false;
    const std::string signed_digits = parts[1].str() + digits;
    const long long number = std::strtoll(signed_digits.c_str(), nullptr, hexadecimal ? 16 : 10);
    if (hexadecimal) {
        if (std::llabs(number) > 0xFFFFFFFFll) return false;
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
        return true;
    }
    if (number < INT32_MIN || number > INT32_MAX) return false;
    value = static_cast<std::int32_t>(number);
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
