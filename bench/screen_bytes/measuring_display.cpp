// Linked into a bench build of a screen program in place of the terminal
// display's opening: the real terminal display, with a count of what its
// cells need at least. At the end one line goes to standard error:
//   cell_writes=W cells_shown=S glyph_bytes=G
// W: cells the program wrote; S: cells the display was given to show (a
// cell written twice within one screen operation is shown once); G: the
// UTF-8 bytes of the glyphs of the S cells, the least any terminal output
// of this run can hold.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "screen/ansi_terminal.h"
#include "screen/terminal_display.h"
#include "terminal/cp866.h"
#include "terminal/handles.h"

namespace {

class MeasuringDisplay final : public screen::Display {
public:
    explicit MeasuringDisplay(screen::Display& shown) : shown_(shown) {}

    int columns() const override { return shown_.columns(); }
    int rows() const override { return shown_.rows(); }
    screen::Position start_cursor() const override { return shown_.start_cursor(); }
    std::uint8_t start_attribute() const override { return shown_.start_attribute(); }

    void show(screen::Grid& grid, screen::Position cursor) override {
        for (int row = 1; row <= grid.rows(); ++row)
            for (int column = 1; column <= grid.columns(); ++column) {
                if (!grid.changed(column, row)) continue;
                char glyph[4];
                glyph_bytes_ += static_cast<long>(
                    terminal::encode_utf8(terminal::cp866_glyph[grid.at(column, row).character], glyph));
                ++cells_shown_;
            }
        cell_writes_ = grid.cell_writes();
        shown_.show(grid, cursor);
    }
    void bell() override { shown_.bell(); }
    bool read_key(screen::Key& key) override { return shown_.read_key(key); }
    void discard_keys() override { shown_.discard_keys(); }
    bool break_pressed() override { return shown_.break_pressed(); }

    std::string report() const {
        return "cell_writes=" + std::to_string(cell_writes_) + " cells_shown=" + std::to_string(cells_shown_) +
               " glyph_bytes=" + std::to_string(glyph_bytes_) + "\n";
    }

private:
    screen::Display& shown_;
    long cell_writes_ = 0;
    long cells_shown_ = 0;
    long glyph_bytes_ = 0;
};

MeasuringDisplay* measured = nullptr;

void report_at_exit() {
    const std::string line = measured->report();
    terminal::write_all(2, line.data(), line.size());
}

}  // namespace

namespace screen {

Display& open_terminal_display() {
    static MeasuringDisplay& display = [] () -> MeasuringDisplay& {
        measured = new MeasuringDisplay(open_ansi_terminal());
        std::atexit(report_at_exit);
        return *measured;
    }();
    return display;
}

}  // namespace screen
