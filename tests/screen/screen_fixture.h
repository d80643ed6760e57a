#pragma once
// An 80 by 25 screen in memory, started as a program starts it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/screen/memory_display.h"
#include "screen/console_binding.h"
#include "screen/screen.h"
#include "terminal/end_order.h"

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { screen::start_screen(display); }

    static void write(std::string_view bytes) {
        screen::screen_write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }

    // The shown characters of a row between two columns, inclusive.
    std::string shown(int row, int from, int to) const {
        return display.text(from, row, to - from + 1);
    }

    screen::Position cursor() const { return display.cursor(); }

    screen::MemoryDisplay display{80, 25};
};

namespace screen {
inline bool operator==(Position a, Position b) { return a.column == b.column && a.row == b.row; }
inline std::ostream& operator<<(std::ostream& out, Position p) {
    return out << "(" << p.column << ", " << p.row << ")";
}
}  // namespace screen

// For a death test: when the child ends, its screen goes to standard error
// (every row with text, the cursor, the keys not read, and whether all was
// shown in full at the end), where the test's pattern looks.
inline void report_screen_at_exit(const screen::MemoryDisplay& display) {
    static const screen::MemoryDisplay* reported = nullptr;
    reported = &display;
    // Where a terminal is given back: at every end, a stop's too.
    terminal::at_process_end(terminal::EndStep::terminal_given_back, [] {
        for (int row = 1; row <= reported->rows(); ++row) {
            std::string text = reported->text(1, row, reported->columns());
            text.erase(text.find_last_not_of(' ') + 1);
            if (!text.empty()) std::fprintf(stderr, "row %d: %s\n", row, text.c_str());
        }
        std::fprintf(stderr, "cursor %d %d\n", reported->cursor().column, reported->cursor().row);
        std::fprintf(stderr, "keys left %zu\n", reported->keys_left());
        std::fprintf(stderr, "all shown: %s\n", reported->all_shown() ? "yes" : "no");
    });
}
