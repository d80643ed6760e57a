#pragma once
// What the screen model draws on and takes keys from: the terminal the
// program runs in, or memory in the tests.
#include <cstdint>
#include <optional>

#include "screen/grid.h"
#include "terminal/key.h"

namespace screen {

// A key as the PC keyboard gives it: a character code, or 0 and a scan
// code for an extended key (cursor and function keys).
using Key = terminal::Key;

class Display {
public:
    virtual ~Display() = default;

    // The size in cells, the cursor and the attribute found at start.
    virtual int columns() const = 0;
    virtual int rows() const = 0;
    virtual Position start_cursor() const = 0;
    virtual std::uint8_t start_attribute() const = 0;

    // The end of a screen operation that changed the picture: the grid's
    // changed cells and the cursor at `cursor`. The display shows them now or
    // keeps them for later, at the latest for the next show; the grid stays
    // in use until then. What it shows it marks shown in the grid.
    virtual void changed(Grid& grid, Position cursor) = 0;
    // Shows every change now: a wait for a key, or the program's end.
    virtual void show(Grid& grid, Position cursor) = 0;

    // Sounds the bell (with the next show or at once).
    virtual void bell() = 0;

    // Waits for one key; nothing when the break key came instead (or the
    // terminal has gone).
    virtual std::optional<Key> read_key() = 0;
    // Throws away every key typed and not yet read.
    virtual void discard_keys() = 0;
    // Whether the break key has been pressed since start (a notification
    // that may come at any moment, also while no key is awaited).
    virtual bool break_pressed() = 0;
};

}  // namespace screen
