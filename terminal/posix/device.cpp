#include "terminal/device.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace terminal {

OpenedTerminal open_controlling_terminal() {
    OpenedTerminal opened;
    // With O_NONBLOCK, a read that finds no input fails with EAGAIN.
    opened.fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (opened.fd < 0) opened.error = errno;
    return opened;
}

std::optional<WindowSize> window_size(int fd) {
    winsize size{};
    // The call can succeed with 0 columns or rows: size unknown.
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return std::nullopt;
    return WindowSize{size.ws_col, size.ws_row};
}

void discard_typed_input(int fd) {
    // The keys that wait in the background are the shell's.
    if (tcgetpgrp(fd) == getpgrp()) tcflush(fd, TCIFLUSH);
}

}  // namespace terminal
