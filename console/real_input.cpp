// read_real, for the statement that calls it.
#include "console/real_input.h"

#include "console/ending.h"
#include "console/input.h"
#include "console/number_syntax.h"
#include "console/run_time_errors.h"
#include "console/streams.h"

namespace console {

// The item is parsed only when reading left io_result at 0 and gave at least one byte; an empty
// item returns zero. A failed parse sets io_result, which the check then sees with the caller's
// location.
[[gnu::noinline]] Real48 read_real() {
    const Where where = CONSOLE_CALLER();
    std::uint8_t item[64];
    const std::size_t length = detail::read_item(item, sizeof item);
    Real48 value;
    if (io_result == 0 && length > 0) {
        bool valid = false;
        value = detail::parse_real(item, length, valid);
        if (!valid) io_result = invalid_numeric_format;
    }
    detail::check(where);
    return value;
}

}  // namespace console
