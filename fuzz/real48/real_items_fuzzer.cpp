// Input items as read_real takes them: any bytes, up to 64 of them. A real
// that is accepted must print in both forms within bounds.
#include <cstdint>

#include "console/number_syntax.h"
#include "console/real48.h"
#include "console/real_format.h"
#include "fuzz/require.h"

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
    return 0;
}
