#pragma once
// The end of a program, in one written order. At every normal end of the
// process (a return from main, std::exit, end_process), after the
// program's own static objects are destroyed, so that what their
// destructors write is still delivered, the steps below run in this order,
// each step's hooks in the order they were registered. The system part
// (process.cpp) hands the process's end to run_process_end before any
// object of the program is made, and gives the terminal back in the last
// step (leave_raw_mode).
namespace terminal {

enum class EndStep {
    screen_shown,         // the screen's last changes drawn, while the terminal is still raw
    output_delivered,     // the console's waiting output written, or its failure's stop
    terminal_given_back,  // the terminal's settings as they were found
};

// Runs `hook` at that step of the process's end; at most four a step.
void at_process_end(EndStep step, void (*hook)());

// Runs the hooks not yet run, in their order; a hook that ends the process
// (end_process_at_once, process.h) has the rest run first.
void run_process_end();

// The steps have begun.
bool process_end_under_way();

}  // namespace terminal
