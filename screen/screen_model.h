#pragma once
// The screen library's model: the grid, the window, the attribute and the
// cursor, the output rules, and the key and break handling. Every public
// operation that changes what is seen ends by telling the display; each wait
// for a key and the end have it show everything.
#include <cstddef>
#include <cstdint>

#include "screen/display.h"
#include "screen/grid.h"
#include "screen/screen_state.h"

namespace screen::detail {

class ScreenModel {
public:
    explicit ScreenModel(Display& display);

    const ScreenState& state() const { return state_; }
    Position cursor() const { return cursor_; }

    void set_background(std::uint8_t colour);
    void set_window(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom);
    void clear_window();
    void go_to(std::uint8_t column, std::uint8_t row);

    // The output rules for a run, shown, then check_break.
    void write(const std::uint8_t* bytes, std::size_t count);
    std::uint8_t read_key();
    // Extended keys then arrive as their 0 alone.
    void drop_pending_scan() { scan_pending_ = false; }
    void check_break();
    // Everything not yet shown is shown: each wait for a key, and the end.
    void show_all();

private:
    void put(std::uint8_t byte);
    void line_feed();
    void scroll_window_up();
    void changed();
    void take_break_notice();
    // "^C" and a line end at the cursor, then the program ends (exit code 255).
    [[noreturn]] void end_by_break();

    Display& display_;
    Grid grid_;
    ScreenState state_;
    Position cursor_;
    bool scan_pending_ = false;
    std::uint8_t pending_scan_ = 0;
    // The display's break notice, once taken into break_pending, is not
    // taken again (the display may keep reporting it).
    bool break_noticed_ = false;
};

}  // namespace screen::detail
