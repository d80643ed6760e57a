#include "terminal/process.h"

#include <errno.h>
#include <unistd.h>

#include <cstdlib>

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

}  // namespace

void end_process(int exit_code) { std::exit(exit_code); }

void end_process_before_start(int exit_code) { _exit(exit_code); }

void at_process_end(void (*hook)()) { std::atexit(hook); }

// exit() again would be undefined behaviour.
void end_process_from_end_hook(int exit_code) { _exit(exit_code); }

std::span<const char* const> program_arguments() {
    return {argument_values, static_cast<std::size_t>(argument_count)};
}

std::string_view program_name() { return program_invocation_short_name; }

}  // namespace terminal
