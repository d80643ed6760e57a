// Raw mode in the page: keys go to the program as typed, without echo.
#include "terminal/raw_mode.h"

#include <cstdlib>

#include "terminal/browser/page.h"

namespace terminal {
namespace {

// What the page's Backspace key sends, as xterm.js does.
constexpr unsigned char delete_character = 127;

const char* farewell_bytes = nullptr;
std::size_t farewell_count = 0;
bool raw = false;

void restore_at_exit() { leave_raw_mode(); }

}  // namespace

int enter_raw_mode(int, InterruptKey interrupt_key, const char* farewell, std::size_t farewell_size) {
    farewell_bytes = farewell;
    farewell_count = farewell_size;
    static const bool registered = std::atexit(restore_at_exit) == 0;
    (void)registered;
    raw = true;
    page::enter_raw(interrupt_key == InterruptKey::key);
    return 0;
}

void leave_raw_mode() {
    if (!raw) return;
    raw = false;
    page::write_output(farewell_bytes, farewell_count);
    page::leave_raw();
}

unsigned char erase_character() { return delete_character; }

}  // namespace terminal
