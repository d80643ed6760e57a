#pragma once
// Console output and the ways a program ends.
#include <cstdint>

#include "console/location.h"
#include "console/string.h"
#include "console/text.h"
#include "console/types.h"

namespace console {

// The number of the first failed input or output operation not yet
// reported; 0 for none. Its report ends the program.
extern std::uint16_t io_result;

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

// Normal end, exit code 0.
[[noreturn]] void end_program();

// The run-time error stop: "Runtime error NNN at XXXX:XXXX." and exit code
// `number` (console/run_time_errors.h names them).
[[noreturn]] void stop_with_error(int number, Where where);

}  // namespace console
