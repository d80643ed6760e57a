/*
 * Reads numbers, characters and lines from the shared input stream. Characters are peeked at
 * before they are taken, so what ends a string stays for the next operation. The public operations
 * pass their caller's address to a closing check, which stops the program on a reported failure,
 * so a caller sees only successful results.
 */
#include "console/input.h"

#include "console/ending.h"
#include "console/number_syntax.h"
#include "console/run_time_errors.h"
#include "console/streams.h"
#include "terminal/control_bytes.h"

namespace console {

using detail::end_of_input;
using detail::input;

namespace detail {
namespace {

using terminal::carriage_return;
using terminal::end_of_file_byte;
using terminal::line_feed;

}  // namespace

std::size_t read_item(std::uint8_t* item, std::size_t max) {
    return input.take_item(item, max, end_of_file_byte);
}

void skip_line_at(Where where) {
    // After a CR taken on its own (read_char at a line's end) only the LF
    // of that line end is left.
    bool line_ended = input.line_end_taken();
    // "AB\r\n" is taken whole: the CR sets line_ended and the next pass takes the LF. After a CR
    // alone the following byte stays, and an LF without a CR does not end the line.
    for (;;) {
        const int next = input.peek();
        if (next == end_of_input || next == end_of_file_byte) break;
        if (line_ended) {
            if (next == line_feed) input.take();
            break;
        }
        input.take();
        line_ended = next == carriage_return;
    }
    check(where);
}

}  // namespace detail

[[gnu::noinline]] Integer read_integer() {
    const Where where = CONSOLE_CALLER();
    std::uint8_t item[32];
    const std::size_t length = detail::read_item(item, sizeof item);
    std::int32_t value = 0;
    // An item of length 0 (the input ended) is no error and reads as 0; "12x" fails to parse and
    // stops the program in check.
    if (io_result == 0 && length > 0 && !detail::parse_integer(item, length, value)) {
        io_result = invalid_numeric_format;
        value = 0;
    }
    detail::check(where);
    return static_cast<Integer>(value);
}

[[gnu::noinline]] Char read_char() {
    const Where where = CONSOLE_CALLER();
    const int next = input.peek();
    Char character = terminal::end_of_file_byte;
    if (next != end_of_input) {
        character = static_cast<Char>(next);
        input.take();
        // Remembered so that a following skip_line takes only the LF and not the next line as
        // well.
        if (character == terminal::carriage_return) input.note_line_end_taken();
    }
    detail::check(where);
    return character;
}

[[gnu::noinline]] String read_string(std::size_t max) {
    const Where where = CONSOLE_CALLER();
    std::uint8_t bytes[String::capacity];
    std::size_t length = 0;
    if (max > String::capacity) max = String::capacity;
    // The CR is left in place: without a skip_line the next read_string returns an empty string.
    while (length < max) {
        const int next = input.peek();
        if (next == end_of_input || next == terminal::carriage_return ||
            next == terminal::end_of_file_byte)
            break;
        bytes[length++] = static_cast<std::uint8_t>(next);
        input.take();
    }
    detail::check(where);
    return String(TextView{bytes, length});
}

[[gnu::noinline]] void skip_line() { detail::skip_line_at(CONSOLE_CALLER()); }

}  // namespace console
