#pragma once
// The changed cells of the grid as the bytes an ANSI (xterm) terminal draws
// them from: cursor positioning, SGR colours of the 16-colour palette, and
// every code page 866 code as its PC glyph in UTF-8.
#include <cstdint>
#include <optional>
#include <string>

#include "screen/display.h"
#include "screen/grid.h"

namespace screen {

// The SGR parameters of a PC attribute: PC colour order (blue 1, red 4)
// turned into ANSI order (red 1, blue 4); foreground 8 to 15 as the bright
// colours 90 to 97, bit 7 as blink. Only what differs from `shown` is set;
// with nothing shown yet, everything is, after a reset.
std::string colour_sequence(std::uint8_t attribute, std::optional<std::uint8_t> shown);

// The shortest sequence that moves the cursor from `from` (unknown: nullopt) to `to`.
std::string cursor_sequence(std::optional<Position> from, Position to);

class AnsiRenderer {
public:
    // Appends to `out` the bytes that draw every changed cell of `grid`, each
    // with explicit colours, and leave the cursor at `cursor`. Remembers where
    // the terminal's cursor and colours are for the next call.
    void render(const Grid& grid, Position cursor, std::string& out);

private:
    std::optional<Position> at_;               // the terminal's cursor, when known
    std::optional<std::uint8_t> attribute_;    // the terminal's colours, when known
};

}  // namespace screen
