// Standard input and output in the page: its terminal device.
#include "terminal/handles.h"

#include "terminal/browser/page.h"

namespace terminal {

bool is_character_device(int) { return true; }

bool is_terminal(int) { return true; }

Transfer read_bytes(int fd, void* buffer, std::size_t size, int timeout_ms) {
    Transfer transfer;
    switch (wait_ready(fd, Direction::read, timeout_ms)) {
        case Wait::interrupted: transfer.interrupted = true; return transfer;
        case Wait::timed_out: transfer.timed_out = true; return transfer;
        case Wait::repaint_due: transfer.repaint_due = true; return transfer;
        case Wait::ready:
        case Wait::failed: break;
    }
    transfer.count = page::take_input(buffer, size);
    return transfer;
}

Transfer read_bytes_in_one_call(int fd, void* buffer, std::size_t size) {
    return read_bytes(fd, buffer, size);
}

Transfer write_bytes(int fd, const void* buffer, std::size_t size) {
    Transfer transfer;
    if (wait_ready(fd, Direction::write) == Wait::interrupted) {
        transfer.interrupted = true;
        return transfer;
    }
    page::write_output(buffer, size);
    transfer.count = size;
    return transfer;
}

void write_all(int, const void* buffer, std::size_t size) { page::write_output(buffer, size); }

// The page has no pipes and no file-size limit.
void ignore_write_failure_signals() {}

}  // namespace terminal
