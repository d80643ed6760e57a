#include "terminal/device.h"

#include "terminal/browser/page.h"

namespace terminal {
namespace {

// The controlling terminal's descriptor, after standard input, output and
// error: all four are the page's one device.
constexpr int controlling_terminal = 3;
// The page's terminal, as xterm.js draws it.
constexpr WindowSize page_terminal{80, 25};

}  // namespace

OpenedTerminal open_controlling_terminal() { return OpenedTerminal{controlling_terminal, 0}; }

std::optional<WindowSize> window_size(int) { return page_terminal; }

void discard_typed_input(int) { page::discard_input(); }

}  // namespace terminal
