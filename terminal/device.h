#pragma once
// The terminal device the program runs in. System part (see CMakeLists.txt).
#include <optional>

namespace terminal {

struct OpenedTerminal {
    int fd = -1;    // -1 when none could be opened
    int error = 0;  // then the system's error number
};

// Opens the controlling terminal (/dev/tty) for reading and writing, without
// blocking: a read that finds nothing (the shell took what woke the wait)
// waits again (handles.h), never in the middle of a read.
OpenedTerminal open_controlling_terminal();

struct WindowSize {
    int columns = 0;
    int rows = 0;
};

// The size of the terminal window `fd`, when the terminal knows one.
std::optional<WindowSize> window_size(int fd);

// Throws away what was typed on the terminal `fd` and not yet read; only
// as its foreground process group (in the background the keys are another's).
void discard_typed_input(int fd);

}  // namespace terminal
