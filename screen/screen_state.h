#pragma once
// The screen library's state, one for the program: what the screen
// operations keep between calls, and what a program may read of it.
#include <cstdint>

namespace screen {

struct ScreenState {
    std::uint8_t screen_width = 0;
    std::uint8_t screen_height = 0;
    std::uint8_t window_left = 0;
    std::uint8_t window_top = 0;
    std::uint8_t window_right = 0;
    std::uint8_t window_bottom = 0;
    // What every cell written, cleared or scrolled in gets (screen/attribute.h).
    std::uint8_t text_attr = 0;
    bool break_pending = false;
};

}  // namespace screen
