#pragma once
// What an ANSI (xterm) terminal must be sent so that it shows the grid:
// cursor positioning, SGR colours of the 16-colour palette, and every code
// page 866 code as its PC glyph in UTF-8. Only the cells that differ from
// what the terminal is known to show are drawn.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/grid.h"

namespace screen {

// The SGR parameters of a PC attribute: PC colour order (blue 1, red 4)
// turned into ANSI order (red 1, blue 4); foreground 8 to 15 as the bright
// colours 90 to 97, bit 7 as blink. Only what differs from `shown` is set;
// with nothing shown yet, everything is, after a reset.
std::string colour_sequence(std::uint8_t attribute, std::optional<std::uint8_t> shown);

// The shortest sequence that moves the cursor from `from` (unknown: nullopt) to `to`.
std::string cursor_sequence(std::optional<Position> from, Position to);
// The same from a cursor that waits to wrap, a glyph having just been drawn
// in the last column of `row`: only a carriage return or a position is sure there.
std::string cursor_sequence_from_row_end(int row, Position to);

class AnsiRenderer {
public:
    // Appends to `out` the bytes that draw every changed cell of `grid` that
    // the terminal does not show already, and leave the cursor at `cursor`;
    // after forget_shown, every cell. Remembers what the terminal then shows.
    void render(Grid& grid, Position cursor, std::string& out);

    // What the terminal shows, its cursor and its colours are no longer known.
    void forget_shown();

    // The terminal's size when it differs from the grid's (it was resized):
    // only the cells inside it are drawn, and the cursor is kept inside, so
    // that nothing wraps or scrolls.
    void clip_to(int columns, int rows);

private:
    void draw(Position here, Cell cell, std::string& out);
    void move_to(Position to, std::string& out) const;
    // The glyphs from the cursor up to `to` on its row when they are known to
    // be shown in the colours set, and shorter than `move`; otherwise `move`.
    std::string shorter_by_retyping(Position to, std::string move) const;
    std::size_t index(Position at) const {
        return static_cast<std::size_t>((at.row - 1) * columns_ + at.column - 1);
    }

    bool visible(Position at) const { return at.column <= visible_columns_ && at.row <= visible_rows_; }

    int columns_ = 0;
    int visible_columns_ = 0;  // the terminal's size, the grid's until clip_to
    int visible_rows_ = 0;
    std::vector<std::optional<Cell>> shown_;  // what the terminal shows, where known
    bool repaint_ = false;                    // forgotten: draw every cell, changed or not
    std::optional<Position> at_;              // the terminal's cursor, when known
    bool waits_to_wrap_ = false;              // at_ is the row's last column, just drawn
    std::optional<std::uint8_t> attribute_;   // the terminal's colours, when known
};

}  // namespace screen
