#pragma once
// The 80 x 25 terminal a screen program is checked on: its output bytes in,
// each cell's character and colours out. The native checker feeds it from
// its pseudo-terminal and the page's Check from the program's worker, so
// both judge the same cells of the same bytes (no system call here).
//
// It keeps what a program's output can show: UTF-8 text with its wrap at
// the last column and its scrolling; the cursor's moves, its saved place
// and its visibility; erasing, inserting and deleting (the erased cells in
// the colours set, as xterm's do); the scrolling region; the 16, 256 and
// direct colours. It answers the cursor's place, the status and the
// device's questions. The rest (bold, underline, a title) passes unseen;
// every character takes one cell.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checker/run.h"

namespace checker {

class EmulatedTerminal {
public:
    EmulatedTerminal();
    // The program's output; returns the terminal's answers, to be typed
    // back to the program.
    std::string feed(std::string_view bytes);
    // The cells, the cursor's visibility and the colours written in next;
    // the line mode and the wait are the runner's to say.
    Screen screen() const;

    struct Colour {
        enum class Kind : std::uint8_t { none, indexed, direct } kind = Kind::none;
        std::uint32_t value = 0;  // the index, or 0xRRGGBB
        bool operator==(const Colour&) const = default;
    };

private:
    struct Pen {
        Colour foreground, background;
    };
    struct Place {
        int row = 0, column = 0;
        Pen pen;
    };
    struct Glyph {
        char32_t character = 0;  // 0: nothing written
        Pen pen;
    };
    enum class State : std::uint8_t { text, escape, escape_argument, control, string, string_escape };

    void take(unsigned char byte);
    void take_text(unsigned char byte);
    void control_character(unsigned char byte);
    void escape(unsigned char byte);
    void control_sequence(char final_byte);
    void private_mode(int mode, bool set);
    void set_colours(const std::vector<int>& parameters);
    void print(char32_t character);
    void line_feed();
    void scroll(int top, int bottom, int count);  // up for a positive count
    void erase(int row, int from_column, int to_column);
    void reset();
    Glyph& at(int row, int column) { return cells_[static_cast<std::size_t>(row * screen_columns + column)]; }
    int parameter(std::size_t index, int otherwise) const;

    std::vector<Glyph> cells_;
    Place cursor_, saved_;
    bool waits_to_wrap_ = false;  // past the last column, until the next character
    bool wraps_ = true;
    bool cursor_visible_ = true;
    int top_ = 0, bottom_ = screen_rows - 1;  // the scrolling region
    State state_ = State::text;
    std::string sequence_;  // a control sequence's parameters and intermediates so far
    char32_t code_point_ = 0;
    int continuation_bytes_ = 0;
    std::vector<int> parameters_;
    std::string answers_;
};

}  // namespace checker
