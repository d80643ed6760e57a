#pragma once
// Console output.
#include <cstdint>

#include "console/location.h"
#include "console/string.h"
#include "console/text.h"
#include "console/types.h"

namespace console {

// Writes right-aligned in `width` (blanks in front); the text is never cut.
void write_text(TextView text, Integer width = 0);
void write_char(Char character, Integer width = 0);
void write_integer(std::int32_t value, Integer width = 0);
void write_line();

template <std::size_t N>
void write_text(const CpText<N>& text, Integer width = 0) {
    write_text(TextView(text), width);
}

// The decimal text that write_integer writes with width 0.
String integer_to_text(std::int32_t value);

// The closing line on a line of its own, then the wait for Enter.
void closing_prompt();

namespace detail {

// A whole write operation of a text, with the check, for the statement at
// `where`: write_real's too.
void write_text_at(TextView text, Integer width, Where where);

}  // namespace detail
}  // namespace console
