#pragma once
// The program as a process: its arguments, its name and its end. System part (see CMakeLists.txt).
#include <span>
#include <string_view>

namespace terminal {

// Ends the program with `exit_code`: its static objects destroyed, then
// the steps of end_order.h (the terminal's settings given back, say).
[[noreturn]] void end_process(int exit_code);

// Ends the program with `exit_code` from a constructor, before the runtime
// itself has started: nothing registered runs (the C library's own end
// would undo what it has not done yet).
[[noreturn]] void end_process_before_start(int exit_code);

// Ends the program with `exit_code` at once, from anywhere (a hook of the
// process's end, a destructor): the program's objects are not destroyed,
// and the steps of end_order.h not yet run still run.
[[noreturn]] void end_process_at_once(int exit_code);

// The arguments the program was started with, its name first.
std::span<const char* const> program_arguments();

// The name the program was started by, without its directories.
std::string_view program_name();

}  // namespace terminal
