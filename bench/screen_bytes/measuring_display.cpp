// Linked into a bench build of a screen program in place of the terminal
// display's opening: the real terminal display, with a count of what it
// writes and of what its first picture needs at least. At the end one line
// goes to standard error:
//   first_bytes=B first_writes=N least_bytes=L
// B and N: the bytes and the write
// calls that reached the terminal from the start to the first wait for a
// key, the cursor question included. L: the least stream of the picture at
// that wait: the glyphs of every cell written so far, the colour changes and
// the cursor moves that drawing them row by row takes, and the move to the cursor.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "screen/ansi_renderer.h"
#include "screen/ansi_terminal.h"
#include "screen/terminal_display.h"
#include "terminal/cp866.h"
#include "terminal/end_order.h"
#include "terminal/handles.h"

namespace {

// Every write of the program, counted until the first wait for a key (the
// link wraps the system's write in this one).
long bytes_written = 0;
long writes_made = 0;
bool counting = true;

std::size_t glyph_size(std::uint8_t character) {
    char glyph[4];
    return terminal::encode_utf8(terminal::cp866_glyph[character], glyph);
}

// The least stream that draws the `written` cells of `grid` and leaves the
// cursor at `cursor`, from a terminal whose cursor and colours are unknown:
// each cell's glyph, a colour change wherever the colours change, and the
// shortest move wherever a run of written cells breaks.
long least_stream(const screen::Grid& grid, const std::vector<bool>& written, screen::Position cursor) {
    long bytes = 0;
    std::optional<screen::Position> next;  // where the last glyph left the cursor
    int row_ended = 0;                     // or the row whose last column it was drawn in
    std::optional<std::uint8_t> colours;
    const auto move_to = [&](screen::Position to) {
        if (row_ended != 0)
            bytes += static_cast<long>(screen::cursor_sequence_from_row_end(row_ended, to).size());
        else if (!next || next->column != to.column || next->row != to.row)
            bytes += static_cast<long>(screen::cursor_sequence(next, to).size());
    };
    for (int row = 1; row <= grid.rows(); ++row)
        for (int column = 1; column <= grid.columns(); ++column) {
            if (!written[static_cast<std::size_t>((row - 1) * grid.columns() + column - 1)]) continue;
            move_to({column, row});
            const screen::Cell cell = grid.at(column, row);
            bytes += static_cast<long>(screen::colour_sequence(cell.attribute, colours).size());
            colours = cell.attribute;
            bytes += static_cast<long>(glyph_size(cell.character));
            next = screen::Position{column + 1, row};
            row_ended = column == grid.columns() ? row : 0;
        }
    move_to(cursor);
    return bytes;
}

class MeasuringDisplay final : public screen::Display {
public:
    explicit MeasuringDisplay(screen::Display& shown) : shown_(shown) {}

    int columns() const override { return shown_.columns(); }
    int rows() const override { return shown_.rows(); }
    screen::Position start_cursor() const override { return shown_.start_cursor(); }
    std::uint8_t start_attribute() const override { return shown_.start_attribute(); }

    void changed(screen::Grid& grid, screen::Position cursor) override {
        note(grid, cursor);
        shown_.changed(grid, cursor);
        noted_ = grid.changed_cells().size();  // none when the display has just shown them
    }
    void show(screen::Grid& grid, screen::Position cursor) override {
        note(grid, cursor);
        shown_.show(grid, cursor);
        noted_ = 0;
    }
    void bell() override { shown_.bell(); }
    std::optional<screen::Key> read_key() override {
        if (counting) {
            counting = false;
            first_bytes_ = bytes_written;
            first_writes_ = writes_made;
            if (grid_ != nullptr) least_bytes_ = least_stream(*grid_, written_, cursor_);
        }
        return shown_.read_key();
    }
    void discard_keys() override { shown_.discard_keys(); }
    bool break_pressed() override { return shown_.break_pressed(); }

    std::string report() const {
        return "first_bytes=" + std::to_string(first_bytes_) +
               " first_writes=" + std::to_string(first_writes_) +
               " least_bytes=" + std::to_string(least_bytes_) + "\n";
    }

private:
    // Only what changed since the last note: counting costs the program little.
    void note(const screen::Grid& grid, screen::Position cursor) {
        grid_ = &grid;
        cursor_ = cursor;
        if (!counting) return;
        written_.resize(static_cast<std::size_t>(grid.columns() * grid.rows()));
        const std::vector<std::size_t>& changed = grid.changed_cells();
        for (std::size_t i = noted_; i < changed.size(); ++i) written_[changed[i]] = true;
    }

    screen::Display& shown_;
    const screen::Grid* grid_ = nullptr;
    screen::Position cursor_;
    std::vector<bool> written_;  // the cells written before the first wait
    std::size_t noted_ = 0;      // how many of the grid's changed cells are in written_
    long first_bytes_ = 0;
    long first_writes_ = 0;
    long least_bytes_ = 0;
};

MeasuringDisplay* measured = nullptr;

void report_at_exit() {
    const std::string line = measured->report();
    terminal::write_all(2, line.data(), line.size());
}

}  // namespace

extern "C" ssize_t __real_write(int fd, const void* buffer, std::size_t size);

extern "C" ssize_t __wrap_write(int fd, const void* buffer, std::size_t size) {
    const ssize_t put = __real_write(fd, buffer, size);
    if (counting && fd != 2) {
        ++writes_made;
        if (put > 0) bytes_written += put;
    }
    return put;
}

namespace screen {

Display& open_terminal_display() {
    static MeasuringDisplay& display = [] () -> MeasuringDisplay& {
        measured = new MeasuringDisplay(open_ansi_terminal());
        // After the screen's last changes, which the whole run's bytes include.
        terminal::at_process_end(terminal::EndStep::terminal_given_back, report_at_exit);
        return *measured;
    }();
    return display;
}

}  // namespace screen
