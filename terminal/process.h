#pragma once
// The program as a process: its arguments, its name and its end. System part (see CMakeLists.txt).
#include <span>
#include <string_view>

namespace terminal {

// Ends the program with `exit_code`, after what is registered to run at
// its end (the terminal's settings given back, say).
[[noreturn]] void end_process(int exit_code);

// Ends the program with `exit_code` from a constructor, before the runtime
// itself has started: nothing registered runs (the C library's own end
// would undo what it has not done yet).
[[noreturn]] void end_process_before_start(int exit_code);

// Runs `hook` at every normal end of the process (end_process, a return
// from main, std::exit), after the hooks registered later: at the very end.
void at_process_end(void (*hook)());

// Ends the program with `exit_code` from inside such a hook, where the end
// is under way already: the hooks still waiting do not run.
[[noreturn]] void end_process_from_end_hook(int exit_code);

// The arguments the program was started with, its name first.
std::span<const char* const> program_arguments();

// The name the program was started by, without its directories.
std::string_view program_name();

}  // namespace terminal
