#pragma once
// A descriptor that every wait watches besides its own, and what is done
// when it becomes readable, in the wait, which then waits on. Raw mode
// registers its stop requests here (stop_request.h), so that the wait
// (interrupt.cpp, which defines these) calls nothing above it.
namespace terminal::posix {

struct WaitWatch {
    int fd = -1;  // -1: none
    void (*act)() = nullptr;
};

// Replaces the one watched before; WaitWatch{} watches none.
void watch_in_every_wait(WaitWatch watch);

}  // namespace terminal::posix
