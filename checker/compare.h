#pragma once
// Whether two runs agree: the bytes of standard output and the end, a
// run-time error line by its number only (its location belongs to each
// build).
#include <string>
#include <string_view>

#include "checker/run.h"

namespace checker {

enum class Difference { none, output, exit_code, hang, crash, output_limit, memory_limit, not_started };

// The output with each "Runtime error NNN at XXXX:XXXX." cut to its number.
std::string without_error_locations(std::string_view output);

Difference difference(const Run& expected, const Run& actual);

std::string_view difference_name(Difference difference);

// How a run ended, for a person: "exit code 0", "ended by signal 11 (SIGSEGV)".
std::string end_text(const Run& run);

}  // namespace checker
