// Input items as read_integer takes them: any bytes, up to 32 of them. The
// syntax is checked against the C library, and every value accepted is
// read back from its decimal and its hexadecimal text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "console/number_syntax.h"
#include "fuzz/require.h"

namespace {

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

bool parse(const std::string& text, std::int32_t& value) {
    return console::detail::parse_integer(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t length = size < 32 ? size : 32;
    std::int32_t got = 0, want = 0;
    const bool accepted = console::detail::parse_integer(data, length, got);
    require(accepted == expected_integer(data, length, want));
    if (!accepted) return 0;
    require(got == want);

    std::int32_t again = 0;
    require(parse(std::to_string(got), again) && again == got);
    char hexadecimal[16];
    std::snprintf(hexadecimal, sizeof hexadecimal, "$%X", static_cast<std::uint32_t>(got));
    require(parse(hexadecimal, again) && again == got);
    return 0;
}
