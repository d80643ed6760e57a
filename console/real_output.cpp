// write_real, for the statement that calls it.
#include "console/real_output.h"

#include "console/output.h"
#include "console/real_format.h"

namespace console {

[[gnu::noinline]] void write_real(Real48 x, Integer width, Integer decimals) {
    const Where where = CONSOLE_CALLER();
    std::uint8_t text[detail::real_text_capacity];
    const std::size_t length = detail::format_real(x, width, decimals, text);
    detail::write_text_at(TextView{text, length}, width, where);
}

}  // namespace console
