/*
 * Writes text, characters, integers and line ends to the shared output stream. Everything but the
 * line end goes through write_text_at, which pads on the left. A write closes with end_operation
 * and then check, so a reported failure stops the program at the calling statement.
 */
#include "console/output.h"

#include "console/ending.h"
#include "console/input.h"
#include "console/streams.h"
#include "terminal/control_bytes.h"

namespace console {

using detail::output;

namespace detail {
namespace {

void write_line_at(Where where) {
    output.put(terminal::carriage_return);
    output.put(terminal::line_feed);
    output.end_operation();
    check(where);
}

// One `where` serves all three steps, so a failure in any of them is reported at the statement
// that called closing_prompt.
void closing_prompt_at(Where where) {
    write_text_at("Программадан шыгу ушiн Enter бас"_cp, 0, where);
    write_line_at(where);
    skip_line_at(where);
}

}  // namespace

void write_text_at(TextView text, Integer width, Where where) {
    // Width 5 for "42" puts three spaces first; a text as long as the width or longer gets none
    // and is not cut.
    for (Integer pad = width; pad > static_cast<Integer>(text.length); --pad) output.put(' ');
    output.put(text.bytes, text.length);
    output.end_operation();
    check(where);
}

}  // namespace detail

[[gnu::noinline]] void write_text(TextView text, Integer width) {
    detail::write_text_at(text, width, CONSOLE_CALLER());
}

[[gnu::noinline]] void write_char(Char character, Integer width) {
    detail::write_text_at({&character, 1}, width, CONSOLE_CALLER());
}

[[gnu::noinline]] void write_integer(std::int32_t value, Integer width) {
    detail::write_text_at(integer_to_text(value), width, CONSOLE_CALLER());
}

[[gnu::noinline]] void write_line() { detail::write_line_at(CONSOLE_CALLER()); }

String integer_to_text(std::int32_t value) {
    // The magnitude in 32 bits unsigned, so that -2147483648 has one too.
    std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value)
                                        : static_cast<std::uint32_t>(value);
    // Room for the longest value, "-2147483648", filled from the back because the lowest digit
    // comes first.
    std::uint8_t digits[11];
    std::size_t start = sizeof digits;
    // The body runs before the test, so 0 gives "0" and not an empty text.
    do {
        digits[--start] = static_cast<std::uint8_t>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) digits[--start] = '-';
    return String(TextView{digits + start, sizeof digits - start});
}

[[gnu::noinline]] void closing_prompt() { detail::closing_prompt_at(CONSOLE_CALLER()); }

}  // namespace console
