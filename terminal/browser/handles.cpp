// Standard input and output in the page: its terminal device.
#include "terminal/handles.h"

#include "terminal/browser/page.h"

namespace terminal {

bool is_character_device(int) { return true; }

bool is_terminal(int) { return page::is_terminal(); }

Transfer read_bytes(int fd, void* buffer, std::size_t size, int timeout_ms) {
    const Wait wait = wait_ready(fd, Direction::read, timeout_ms);
    if (ends_transfer(wait)) return Transfer{wait};
    return Transfer{Wait::ready, page::take_input(buffer, size)};
}

Transfer read_bytes_in_one_call(int fd, void* buffer, std::size_t size) {
    return read_bytes(fd, buffer, size);
}

Transfer write_bytes(int fd, const void* buffer, std::size_t size) {
    const Wait wait = wait_ready(fd, Direction::write);
    if (ends_transfer(wait)) return Transfer{wait};
    page::write_output(buffer, size);
    return Transfer{Wait::ready, size};
}

void write_all(int, const void* buffer, std::size_t size) { page::write_output(buffer, size); }

// The page has no pipes and no file-size limit.
void ignore_write_failure_signals() {}

}  // namespace terminal
