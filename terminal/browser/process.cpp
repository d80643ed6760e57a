#include "terminal/process.h"

#include <unistd.h>

#include <cstdlib>

#include "terminal/browser/page.h"

namespace terminal {

// exit() ends the instance; the page learns the code (the link's EXIT_RUNTIME).
void end_process(int exit_code) { std::exit(exit_code); }

// Before the runtime has started there is nothing to undo.
void end_process_before_start(int exit_code) { std::exit(exit_code); }

void at_process_end(void (*hook)()) { std::atexit(hook); }

// exit() again would be undefined behaviour; _exit still tells the page the code.
void end_process_from_end_hook(int exit_code) { _exit(exit_code); }

// The page starts a program without arguments.
std::span<const char* const> program_arguments() { return {}; }

std::string_view program_name() { return page::program_name(); }

}  // namespace terminal
