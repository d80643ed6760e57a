#include "terminal/process.h"

#include <errno.h>

#include <cstdlib>

namespace terminal {

void end_process(int exit_code) { std::exit(exit_code); }

std::string_view program_name() { return program_invocation_short_name; }

}  // namespace terminal
