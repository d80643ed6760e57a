#pragma once
// A screen program on a pseudo-terminal of 80 x 25, its screen kept by
// libvterm: after the start and after each key, the cells as they stand
// once the program waits again.
#include <chrono>
#include <string>
#include <vector>

#include "checker/piped_run.h"

namespace checker {

inline constexpr int screen_rows = 25;
inline constexpr int screen_columns = 80;

struct Cell {
    std::string text;  // UTF-8, " " for an empty cell
    std::string foreground;  // "default", "blue" (one of the 16 indexed colours) or "#rrggbb"
    std::string background;
    bool operator==(const Cell&) const = default;
};

struct Screen {
    std::vector<Cell> cells;  // row by row
    const Cell& at(int row, int column) const { return cells[static_cast<std::size_t>(row * screen_columns + column)]; }
    std::string row_text(int row) const;
};

struct ScreenRun {
    std::vector<Screen> screens;  // after the start, then after each key
    Run end;                      // how it ended (no output: that is the screens)
};

// Types each key (UTF-8 bytes as a terminal's keyboard sends them), waiting
// before each until the program waits for input or `limit` has passed; at
// the end waits as long for it to end.
ScreenRun run_on_screen(const std::string& program, const std::vector<std::string>& keys,
                        std::chrono::milliseconds limit);

}  // namespace checker
