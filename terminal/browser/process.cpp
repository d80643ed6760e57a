#include "terminal/process.h"

#include <unistd.h>

#include <cstdlib>

#include "terminal/browser/page.h"
#include "terminal/end_order.h"
#include "terminal/raw_mode.h"

namespace terminal {
namespace {

// Registered before any object of the program is made, the end runs after
// they are all destroyed (end_order.h).
[[gnu::constructor(101)]] void own_the_end() {
    std::atexit(run_process_end);
    at_process_end(EndStep::terminal_given_back, leave_raw_mode);
}

}  // namespace

// exit() ends the instance; the page learns the code (the link's EXIT_RUNTIME).
void end_process(int exit_code) { std::exit(exit_code); }

// Before the runtime has started there is nothing to undo.
void end_process_before_start(int exit_code) { std::exit(exit_code); }

// Without exit(), which would destroy the objects (or, inside the end, be
// undefined behaviour); _exit still tells the page the code.
void end_process_at_once(int exit_code) {
    run_process_end();
    _exit(exit_code);
}

// The page starts a program without arguments.
std::span<const char* const> program_arguments() { return {}; }

std::string_view program_name() { return page::program_name(); }

}  // namespace terminal
