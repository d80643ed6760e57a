#pragma once
// What one run of a program gives the checker: its end, its output bytes
// and, on a screen, the screens after the start and after each key.
#include <chrono>
#include <string>
#include <vector>

namespace checker {

// A run's limits: the program's own CPU time (its whole process tree's),
// and a wall-clock guard far larger, for a program that sleeps. The checker
// allows what it prints up to output_limit, its memory up to memory_limit.
struct Limits {
    std::chrono::milliseconds cpu{2000};
    std::chrono::milliseconds wall() const { return cpu * wall_guard_factor; }
    static constexpr int wall_guard_factor = 10;
};
// A screen program that never waits for input (a busy loop) counts as
// settled once it has run this long with nothing more on the screen:
// natively its own CPU time, so that a program merely starting slowly on a
// busy machine does not; in the page, which tells no CPU time, the time it
// has run.
inline constexpr std::chrono::milliseconds quiet_time{500};
inline constexpr std::size_t output_limit = 1 << 20;
inline constexpr long memory_limit_kib = 512 * 1024;

// Why a program did not start (a run's status when it did not).
enum class Unstarted { other, missing, directory, not_executable, no_interpreter_line, missing_interpreter };

struct Run {
    enum class End { exited, signalled, timed_out, output_limit, memory_limit, waiting_for_key, not_started };
    End end = End::not_started;
    int status = 0;      // the exit code, the signal, or why it did not start (an Unstarted)
    std::string output;  // standard output's bytes
    bool operator==(const Run& other) const {
        return end == other.end && status == other.status && output == other.output;
    }
};

inline constexpr int screen_rows = 25;
inline constexpr int screen_columns = 80;

struct Cell {
    std::string text;        // UTF-8, " " for an empty cell
    std::string foreground;  // "default", "blue" (one of the 16 indexed colours) or "#rrggbb"
    std::string background;
    bool operator==(const Cell&) const = default;
};

// What the program leaves the terminal in at its end.
struct TerminalState {
    bool cursor_visible = true;
    bool echo = true;        // the terminal's line mode as the program leaves it
    bool canonical = true;
    std::string foreground = "default";  // the colours it would write in next
    std::string background = "default";
    bool operator==(const TerminalState&) const = default;
};

struct Screen {
    std::vector<Cell> cells;  // row by row
    TerminalState state;
    bool waits = false;       // taken with the program waiting for a key (not busy, not ended)
    const Cell& at(int row, int column) const { return cells[static_cast<std::size_t>(row * screen_columns + column)]; }
    std::string row_text(int row) const {
        std::string text;
        for (int column = 0; column < screen_columns; ++column) text += at(row, column).text;
        return text;
    }
};

struct ScreenRun {
    std::vector<Screen> screens;  // after the start, then after each key
    Screen last;                  // as the program left it at its end
    Run end;                      // how it ended (no output: that is the screens)
};

}  // namespace checker
