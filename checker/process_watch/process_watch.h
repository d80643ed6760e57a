#pragma once
// What /proc tells about a running process, read in one place for the
// checker and the tests: its state, the system call it sleeps in, its
// children, what it and its descendants have used, and whether it waits
// for input on a given terminal.
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace process_watch {

// The state letter (S asleep, R running, T stopped, Z ended), 0 once gone.
char state_of(pid_t process);

struct SystemCall {
    long number = -1;
    unsigned long arguments[6] = {};
};

// The system call the process sleeps in; none when it runs or has gone (a
// process woken but not yet run still shows its call, so asleep is asked).
std::optional<SystemCall> sleeping_in(pid_t process);

std::vector<pid_t> children_of(pid_t process);
// Its children, theirs and so on, parents before their children.
std::vector<pid_t> descendants_of(pid_t process);

// How often the process has blocked (voluntary context switches): after a
// key, a process that has blocked again has taken it.
long times_blocked(pid_t process);

struct Usage {
    long cpu_ms = 0;          // user and system time, its waited-for children's too
    long resident_kib = 0;    // memory in use now
};
Usage usage_of(pid_t process);
// The usage of the descendants of `root`, and what `root` has waited for.
Usage tree_usage(pid_t root);

// Whether the process sleeps, with no time limit, in a read or a wait whose
// descriptors include one open on the terminal device `terminal` (a
// pseudo-terminal's other side): a read of a pipe or a timed wait is not
// waiting for a key.
bool waiting_on_terminal(pid_t process, dev_t terminal);

}  // namespace process_watch
