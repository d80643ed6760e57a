/*
 * Forwards to open_ansi_terminal, whose display callers see only as a Display.
 */
#include "screen/terminal_display.h"

#include "screen/ansi_terminal.h"

namespace screen {

Display& open_terminal_display() { return open_ansi_terminal(); }

}  // namespace screen
