#pragma once
// Which signal does what while raw mode is on. Every signal whose default
// is to end the program gives the terminal back (hand_back.h) and then
// ends it as it would have before: its earlier action back, the signal
// sent again (a fault happens again). A continue goes on as raw mode says;
// a change of the window's size makes a repaint due. A signal the
// program's parent left ignored stays ignored. (The stop signals are
// held: stop_request.h.)
namespace terminal::signal_table {

struct Actions {
    // SIGINT ends the program too (when it is not the console's key).
    bool interrupt_ends = false;
    // SIGWINCH makes a repaint due.
    bool repaints = false;
    // Run by SIGCONT's handler: safe inside one.
    void (*on_continue)() = nullptr;
};

void install(const Actions& actions);

// The actions found by install back.
void restore();

}  // namespace terminal::signal_table
