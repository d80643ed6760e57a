/*
 * Keeps a picture in memory and records how it came about. changed and show both copy the grid's
 * marked cells through take, but only show counts the picture as fully shown. read_key hands out
 * the fed keys in order and notes a wait that begins while a change is not yet fully shown.
 */
#include "tests/screen/memory_display.h"

namespace screen {

MemoryDisplay::MemoryDisplay(int columns, int rows, Position start_cursor,
                             std::uint8_t start_attribute)
    : columns_(columns),
      rows_(rows),
      start_cursor_(start_cursor),
      start_attribute_(start_attribute),
      cells_(static_cast<std::size_t>(columns * rows), Cell{' ', start_attribute}),
      cursor_(start_cursor) {}

void MemoryDisplay::feed_text(std::string_view bytes) {
    for (const char byte : bytes) feed(key_of(static_cast<std::uint8_t>(byte)));
}

// Positions count from 1 and rows lie one after another. Only the final index is checked, so the
// column must be within the row: with 80 columns, (81, 1) would give cell (1, 2).
const Cell& MemoryDisplay::cell(int column, int row) const {
    return cells_.at(static_cast<std::size_t>((row - 1) * columns_ + (column - 1)));
}

std::string MemoryDisplay::text(int column, int row, int count) const {
    std::string characters;
    for (int i = 0; i < count; ++i)
        characters += static_cast<char>(cell(column + i, row).character);
    return characters;
}

void MemoryDisplay::changed(Grid& grid, Position cursor) {
    take(grid, cursor);
    ++shows_;
    all_shown_ = false;
}

void MemoryDisplay::show(Grid& grid, Position cursor) {
    take(grid, cursor);
    ++full_shows_;
    all_shown_ = true;
}

void MemoryDisplay::take(Grid& grid, Position cursor) {
    // Only the cells marked changed: a model that forgets a mark shows it here.
    grid.for_each_changed([this](Position at, Cell cell) {
        // The screen can be larger than the display: one of 0 rows is run as 25, and its cells
        // have no place in cells_.
        if (at.column <= columns_ && at.row <= rows_)
            cells_[static_cast<std::size_t>((at.row - 1) * columns_ + (at.column - 1))] = cell;
    });
    grid.mark_shown();
    cursor_ = cursor;
}

std::optional<Key> MemoryDisplay::read_key() {
    if (!all_shown_) ++waits_before_full_show_;
    if (keys_.empty()) {
        if (!keys_run_out_) throw KeysRunOut();
        keys_run_out_();
    }
    // The action may have fed more keys; if not, the wait cannot go on.
    if (keys_.empty()) throw KeysRunOut();
    const FedKey next = keys_.front();
    keys_.pop_front();
    // The flag stays set for break_pressed, while the empty result tells the caller that no key
    // came.
    if (next.is_break) {
        break_pressed_ = true;
        return std::nullopt;
    }
    return next.key;
}

void MemoryDisplay::discard_keys() {
    keys_.clear();
    ++discards_;
}

}  // namespace screen
