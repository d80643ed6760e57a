// The arithmetic on any two six-byte operands, against the plain
// reference of the tests; then the digits and the text of each result.
#include <cstdint>
#include <cstring>

#include "console/real48.h"
#include "console/real_format.h"
#include "fuzz/require.h"
#include "tests/real48/reference.h"

namespace {

using console::Real48;
using reference::Bytes;
using reference::Outcome;

using Kernel = console::detail::RealParts (*)(console::detail::RealParts, console::detail::RealParts, bool&);

void check(Kernel kernel, const reference::Result& want, const Bytes& x, const Bytes& y, std::uint8_t width,
           std::uint8_t decimals) {
    bool overflow = false;
    const Real48 got(kernel(Real48::from_bytes(x).parts(), Real48::from_bytes(y).parts(), overflow));
    if (want.outcome == Outcome::overflow) {
        require(overflow);
        return;
    }
    require(!overflow);
    // An operand with exponent byte 0 but other bytes set is a zero that
    // the reference passes on as it is; the library holds every zero as
    // six zero bytes.
    require(got.bytes() == Real48::from_bytes(want.bytes).bytes());

    const auto digits = console::detail::real_digits(got);
    for (std::uint8_t d : digits.digits) require(d <= 9);
    require(got.is_zero() || digits.digits[0] != 0);
    std::uint8_t text[console::detail::real_text_capacity];
    const auto w = static_cast<console::Integer>(width % 40);
    require(console::detail::format_real(got, w, -1, text) >= 8);
    require(console::detail::format_real(got, w, static_cast<console::Integer>(decimals % 16 - 1), text) <=
            console::detail::real_text_capacity);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 12) return 0;
    Bytes x, y;
    std::memcpy(x.data(), data, 6);
    std::memcpy(y.data(), data + 6, 6);
    const std::uint8_t width = size > 12 ? data[12] : 17;
    const std::uint8_t decimals = size > 13 ? data[13] : 0;
    check(console::detail::add, reference::add(x, y), x, y, width, decimals);
    check(console::detail::subtract, reference::subtract(x, y), x, y, width, decimals);
    check(console::detail::multiply, reference::multiply(x, y), x, y, width, decimals);
    if (y[0] != 0) check(console::detail::divide, reference::divide(x, y), x, y, width, decimals);
    const int order = reference::compare(x, y);
    const auto got = Real48::from_bytes(x) <=> Real48::from_bytes(y);
    require((got < 0) == (order < 0) && (got == 0) == (order == 0));
    return 0;
}
