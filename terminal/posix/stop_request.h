#pragma once
// A stop asked while raw mode is on: SIGTSTP (from outside: the suspend
// key is off), SIGTTIN and SIGTTOU (from outside, or the program's own
// start from the background). They are held blocked, so pending, and a
// descriptor shows them to the waits, which act in the program's own flow.
//
// Let through, a stop first gives the terminal back; only then does the
// system stop the program. A continue that comes meanwhile removes the
// pending stop, as the system does for every stop signal: the stop is
// called off and the program goes on. Where no shell controls the
// program's group the system drops a stop signal's default action, since
// nobody could continue it; the program then keeps the terminal.
namespace terminal::stop_request {

// Blocks the stop signals the program's parent left handled (an ignored
// one stays ignored) and opens the descriptor.
void hold();
// Lets them act as before hold.
void release();

// Readable while a stop waits; -1 when none is held.
int fd();

// Whether a shell controls the program's process group: its parent is in
// another group of the same session.
bool shell_controls_group();

// Asks for a stop as the system does of a program that takes its terminal
// from the background; false when it cannot be asked (SIGTTOU not held).
bool ask();

// Gives the terminal back and lets the pending stops take effect: the
// program stops here until it is continued. Called with SIGCONT blocked,
// so that the continue's own work comes after the caller's.
void let_through();

}  // namespace terminal::stop_request
