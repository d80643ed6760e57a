#include "terminal/process.h"

#include <errno.h>
#include <unistd.h>

#include <cstdlib>

#include "terminal/end_order.h"
#include "terminal/raw_mode.h"

namespace terminal {
namespace {

int argument_count = 0;
const char* const* argument_values = nullptr;

// glibc passes argc, argv and envp to the constructors of .init_array;
// priority 101 keeps them before any other constructor asks.
[[gnu::constructor(101)]] void keep_arguments(int argc, char** argv, char**) {
    argument_count = argc;
    argument_values = argv;
}

// Registered before any object of the program is made, the end runs after
// they are all destroyed (end_order.h).
[[gnu::constructor(101)]] void own_the_end() {
    std::atexit(run_process_end);
    at_process_end(EndStep::terminal_given_back, leave_raw_mode);
}

}  // namespace

void end_process(int exit_code) { std::exit(exit_code); }

void end_process_before_start(int exit_code) { _exit(exit_code); }

// Without exit(), which would destroy the objects (or, inside the end, be
// undefined behaviour).
void end_process_at_once(int exit_code) {
    run_process_end();
    _exit(exit_code);
}

std::span<const char* const> program_arguments() {
    return {argument_values, static_cast<std::size_t>(argument_count)};
}

std::string_view program_name() { return program_invocation_short_name; }

}  // namespace terminal
