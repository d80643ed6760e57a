#pragma once
// The display on an ANSI (xterm) terminal: cells drawn with cursor and
// colour sequences, keys decoded from what the keyboard sends.
#include <cstdint>

#include "screen/attribute.h"
#include "screen/display.h"
#include "screen/update_sender.h"
#include "terminal/interrupt.h"
#include "terminal/key_decoder.h"

namespace screen {

class AnsiTerminal final : public Display {
public:
    // On `fd`, a terminal already in raw mode: takes its size from the
    // system and asks it where its cursor is.
    AnsiTerminal(int fd, std::uint8_t erase_character);

    int columns() const override { return columns_; }
    int rows() const override { return rows_; }
    Position start_cursor() const override { return start_cursor_; }
    std::uint8_t start_attribute() const override { return ordinary_attribute; }

    void changed(Grid& grid, Position cursor) override { updates_.operation_done(grid, cursor); }
    void show(Grid& grid, Position cursor) override { updates_.send(grid, cursor); }
    void bell() override { updates_.bell(); }
    std::optional<Key> read_key() override;
    void discard_keys() override;
    bool break_pressed() override;

private:
    // Draws the last picture anew, every cell, inside the terminal's size
    // as it now is (after a resize or a stop, say).
    void repaint();
    // The bytes that came fed to the decoder (ready), or how the wait
    // ended: failed for a terminal that has gone.
    terminal::Wait read_some(int timeout_ms);
    // Repaints when a repaint is due; in the program's own flow, never in a signal handler.
    void repaint_when_due();
    Position ask_cursor();
    // The cursor's answer that came after the start's wait, taken from among the keys.
    void take_late_answer();

    int fd_;
    int columns_ = 80;
    int rows_ = 25;
    Position start_cursor_;
    terminal::KeyDecoder keys_;
    UpdateSender updates_;
};

// The program's controlling terminal in raw mode as its display, opened
// once; without one the program ends at once with one line on standard
// error and no_terminal_exit_code (exit_codes.h).
AnsiTerminal& open_ansi_terminal();

}  // namespace screen
