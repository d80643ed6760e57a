#pragma once
// The text screen's cells as the screen model keeps them, with a mark on
// every cell changed since the display last showed it, and the list of the
// marked cells, so that showing them costs what they are, not the screen.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "screen/attribute.h"

namespace screen {

struct Position {
    int column = 1;  // from 1
    int row = 1;
};

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = ordinary_attribute;
    friend bool operator==(const Cell&, const Cell&) = default;
};

class Grid {
public:
    Grid(int columns, int rows)
        : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows)),
          changed_(cells_.size(), false) {}

    int columns() const { return columns_; }
    int rows() const { return rows_; }

    // Columns and rows count from 1.
    const Cell& at(int column, int row) const { return cells_[index(column, row)]; }
    void set(int column, int row, Cell cell) {
        const std::size_t i = index(column, row);
        cells_[i] = cell;
        if (!changed_[i]) {
            changed_[i] = true;
            changed_list_.push_back(i);
        }
    }

    // The changed cells' indices (row by row from 0), in the order first changed.
    const std::vector<std::size_t>& changed_cells() const { return changed_list_; }
    // Calls `visit(position, cell)` for every changed cell, row by row, left to right.
    template <class Visit>
    void for_each_changed(Visit visit) {
        std::sort(changed_list_.begin(), changed_list_.end());
        for (const std::size_t i : changed_list_) visit(position(i), cells_[i]);
    }
    void mark_shown() {
        for (const std::size_t i : changed_list_) changed_[i] = false;
        changed_list_.clear();
    }

private:
    std::size_t index(int column, int row) const {
        return static_cast<std::size_t>((row - 1) * columns_ + (column - 1));
    }
    Position position(std::size_t i) const {
        return Position{static_cast<int>(i % static_cast<std::size_t>(columns_)) + 1,
                        static_cast<int>(i / static_cast<std::size_t>(columns_)) + 1};
    }

    int columns_;
    int rows_;
    std::vector<Cell> cells_;
    std::vector<bool> changed_;
    std::vector<std::size_t> changed_list_;  // the marked cells, in the order first marked
};

}  // namespace screen
