// read_real: the item syntax and its digit-by-digit value.
#include "console/input_impl.h"
#include "console/output.h"
#include "console/real_text.h"
#include "console/streams.h"

namespace console {
namespace detail {
namespace {

bool is_digit(std::uint8_t byte) { return byte >= '0' && byte <= '9'; }

// Below this, acc * 10 + digit stays under 2^40: every rounded step would
// be exact, so plain integers give the same value faster.
constexpr std::uint64_t exact_limit = ((std::uint64_t{1} << 40) - 9) / 10;

Real48 exact_real(std::uint64_t value) {
    if (value == 0) return Real48();
    const int leading = std::countl_zero(value);
    return RealParts::make(value << leading, 129 + 63 - leading, 0);
}

}  // namespace

bool parse_real(const std::uint8_t* item, std::size_t length, Real48& value) {
    value = Real48();
    std::size_t i = 0;
    const bool negative = i < length && item[i] == '-';
    if (i < length && (item[i] == '-' || item[i] == '+')) ++i;
    const std::size_t digits_start = i;
    while (i < length && is_digit(item[i])) ++i;
    const std::size_t integer_end = i;
    const bool point = i < length && item[i] == '.';
    if (point) {
        ++i;
        while (i < length && is_digit(item[i])) ++i;
    }
    const std::size_t digits_end = i;
    if (integer_end == digits_start && !point) return false;
    std::int32_t exponent = 0;
    if (i < length && (item[i] == 'E' || item[i] == 'e')) {
        ++i;
        if (!parse_integer(item + i, length - i, exponent)) return false;
        if (exponent < -63 || exponent > 63) return false;
        i = length;
    }
    if (i != length) return false;

    // acc = acc * 10 + digit for every digit, each step rounded.
    std::uint64_t exact = 0;
    std::size_t k = digits_start;
    for (; k < digits_end && exact < exact_limit; ++k)
        if (k != integer_end) exact = exact * 10 + (item[k] - '0');
    Real48 acc = exact_real(exact);
    bool overflow = false;
    const Real48 ten(10);
    for (; k < digits_end; ++k)
        if (k != integer_end) acc = add(multiply(acc, ten, overflow), Real48(item[k] - '0'), overflow);
    if (overflow) return false;

    const int fraction_digits = point ? static_cast<int>(digits_end - integer_end - 1) : 0;
    int n = exponent - fraction_digits;
    if (n < -36) {
        acc = divide(acc, power_of_ten(36), overflow);
        n += 36;
    }
    if (n < -38 || n > 38) return false;
    acc = scale_by_ten(acc, n, overflow);
    if (overflow) return false;
    value = negative ? -acc : acc;
    return true;
}

}  // namespace detail

[[gnu::noinline]] Real48 read_real() {
    const Where where = CONSOLE_CALLER();
    std::uint8_t item[64];
    const std::size_t length = detail::read_item(item, sizeof item);
    Real48 value;
    if (io_result == 0 && length > 0 && !detail::parse_real(item, length, value)) {
        io_result = detail::real_bad_input;
        value = Real48();
    }
    detail::check(where);
    return value;
}

}  // namespace console
