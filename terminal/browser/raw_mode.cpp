// Raw mode in the page: keys go to the program as typed, without echo.
#include "terminal/raw_mode.h"

#include "terminal/browser/page.h"

namespace terminal {
namespace {

// What the page's Backspace key sends, as xterm.js does.
constexpr unsigned char delete_character = 127;

std::string_view farewell;
bool raw = false;

}  // namespace

int enter_raw_mode(int, const RawMode& mode) {
    farewell = mode.farewell;
    raw = true;
    page::enter_raw(mode.interrupt_key == InterruptKey::key);
    return 0;
}

void leave_raw_mode() {
    if (!raw) return;
    raw = false;
    page::write_output(farewell.data(), farewell.size());
    page::leave_raw();
}

// The page's program is always in the foreground.
bool has_terminal() { return true; }

// The page's terminal keeps its size, and the page never stops the program.
bool take_repaint_due() { return false; }

unsigned char erase_character() { return delete_character; }

// The page's device hands over what its line mode holds as it was typed
// (web/site/device.js), and answers no question.
void restore_typed_ahead(void*, std::size_t) {}

// The page's program is always in the foreground.
void wait_for_foreground() {}

void expect_answer(char, int) {}

void answer_came() {}

}  // namespace terminal
