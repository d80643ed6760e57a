#pragma once
// The text screen's cells as the screen model keeps them, with a mark on
// every cell changed since the display last showed it.
#include <cstdint>
#include <vector>

namespace screen {

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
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
        cells_[index(column, row)] = cell;
        changed_[index(column, row)] = true;
        ++cell_writes_;
    }

    bool changed(int column, int row) const { return changed_[index(column, row)]; }
    void mark_shown() { changed_.assign(changed_.size(), false); }

    // How many cells have been written in all (what a display must show at least).
    long cell_writes() const { return cell_writes_; }

private:
    std::size_t index(int column, int row) const {
        return static_cast<std::size_t>((row - 1) * columns_ + (column - 1));
    }

    int columns_;
    int rows_;
    std::vector<Cell> cells_;
    std::vector<bool> changed_;
    long cell_writes_ = 0;
};

}  // namespace screen
