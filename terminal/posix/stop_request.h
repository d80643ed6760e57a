#pragma once
// A stop asked from outside (SIGTSTP) while raw mode is on, seen by the
// waits and acted on in the program's own flow (defined in raw_mode.cpp,
// whose terminal it gives back).
//
// The signal stays blocked, so pending, while the terminal is given back;
// only then is it let through to its default action, which stops the
// program. A continue that comes meanwhile removes the pending stop, as the
// system does for every stop signal: the stop is called off and the
// program goes on.
namespace terminal::stop_request {

// Readable while a stop waits; -1 when raw mode is off (or the parent left
// the signal ignored).
int fd();

// Gives the terminal back, stops, and takes the terminal again after the
// continue (when in the foreground).
void act();

}  // namespace terminal::stop_request
