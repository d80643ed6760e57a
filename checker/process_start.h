#pragma once
// Starting a program in a process group of its own, its standard streams
// given: what a pipe run and a pseudo-terminal run share.
#include <string>

#include <sys/types.h>

namespace checker {

// Standard input and output from the given descriptors, standard error
// dropped. With `terminal` the program gets a session of its own and that
// descriptor (a pseudo-terminal's other side) as its controlling terminal
// and standard error too. Returns the process, or -1.
pid_t start_process(const std::string& program, int input, int output, bool terminal = false);

}  // namespace checker
