// The interrupt key in the page: Ctrl-C, noticed where the program waits.
#include "terminal/interrupt.h"

#include "terminal/browser/page.h"

namespace terminal {

void hold_interrupt() { page::hold_interrupt_key(); }

bool interrupt_arrived() { return page::interrupt_came(); }

Wait wait_ready(int, Direction direction, int timeout_ms) {
    // The page takes output at once: a write never waits.
    if (direction == Direction::write) return interrupt_arrived() ? Wait::interrupted : Wait::ready;
    switch (page::wait_for_input(timeout_ms)) {
        case page::InputWait::ready: return Wait::ready;
        case page::InputWait::interrupted: return Wait::interrupted;
        case page::InputWait::timed_out: return Wait::timed_out;
        case page::InputWait::killed: page::die_by_interrupt();
    }
    return Wait::failed;
}

}  // namespace terminal
