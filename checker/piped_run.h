#pragma once
// One run of a program as the stream exercises are run: its input through a
// pipe, its output read from another, under its keeper's limits.
#include <string>
#include <string_view>

#include "checker/run.h"

namespace checker {

Run run_piped(const std::string& program, std::string_view input, const Limits& limits);

}  // namespace checker
