#pragma once
// New ends for the console's two streams, in place of standard input and
// output: what the screen library binds.
#include <cstddef>
#include <cstdint>

namespace console {

struct ConsoleEnds {
    // Takes waiting output bytes; never fails.
    void (*write)(const std::uint8_t* bytes, std::size_t count);
    // Fills `buffer` (of `capacity` bytes) with one input line and returns
    // its length. The buffer still holds the previous line; `consumed` is
    // how many of its bytes the console had taken.
    std::size_t (*read_line)(std::uint8_t* buffer, std::size_t capacity, std::size_t consumed);
    // The program ends (every way the console ends it): what the ends still
    // hold must reach their device now, before any message of the end. None
    // for ends that hold nothing.
    void (*end)() = nullptr;
};

// From now on output is handed over at the end of every write operation and
// input comes a line at a time from the new ends; neither fails.
void bind_console(const ConsoleEnds& ends);

// For ends that work to the process's very end: from now on every end but a
// stop hands them what the console holds and shows it once more, after the
// program's objects are destroyed and before the terminal is given back
// (the screen's step, terminal/end_order.h). Without it a return from main
// leaves what the bound ends hold unshown.
void end_bound_console_at_process_end();

}  // namespace console
