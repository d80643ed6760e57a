// The three screen programs on a real terminal (tmux at 80 x 25): texts at
// their columns and rows, the colours of screen, panels, shadows and bar,
// the scrolling, the exit codes, and the terminal as it was afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "terminal/cp866.h"
#include "tests/support/process.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::TmuxScreen;
using testing_support::TmuxSession;

// Colours as tmux reports them, in ANSI order.
constexpr int black = 0, green = 2, blue = 4, cyan = 6, grey = 7;

const std::string closing_line = "Программадан шыгу ушiн Enter бас";

struct Block {
    int left, top, right, bottom;
};

// Every cell of `block` has background `colour` and the grey foreground found at start.
::testing::AssertionResult coloured(const TmuxScreen& screen, Block block, int colour) {
    for (int row = block.top; row <= block.bottom; ++row)
        for (int column = block.left; column <= block.right; ++column) {
            const auto& cell = screen.cell(column, row);
            if (cell.background != colour || cell.foreground != grey || cell.blink)
                return ::testing::AssertionFailure()
                       << "column " << column << " row " << row << ": foreground " << cell.foreground
                       << " background " << cell.background << ", not " << colour;
        }
    return ::testing::AssertionSuccess();
}

// The whole screen outside `inside` (which may be none) has background `colour`.
::testing::AssertionResult coloured_outside(const TmuxScreen& screen, const std::vector<Block>& inside,
                                            int colour) {
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
            bool covered = false;
            for (const Block& block : inside)
                covered = covered || (column >= block.left && column <= block.right &&
                                      row >= block.top && row <= block.bottom);
            if (!covered) {
                auto result = coloured(screen, Block{column, row, column, row}, colour);
                if (!result) return result;
            }
        }
    return ::testing::AssertionSuccess();
}

void expect_ends_with_terminal_as_before(TmuxSession& session, int exit_code) {
    EXPECT_EQ(session.wait_exit(), exit_code);
    EXPECT_EQ(session.settings_after(), session.settings_before());
}

TEST(Codetable, PanelsShadowsAndTheCodes) {
    TmuxSession session("codetable");
    ASSERT_TRUE(session.wait_for_text(2, 19, closing_line)) << session.screen().row_text(19);
    const TmuxScreen screen = session.screen();
    ASSERT_EQ(screen.rows(), 25);
    ASSERT_EQ(screen.columns(25), 80);

    EXPECT_EQ(screen.text(9, 1, 18), "  Таблица кодов   ");
    EXPECT_EQ(screen.text(5, 5, 6), "126-~ ");
    EXPECT_EQ(screen.text(5, 6, 6), "127-⌂ ");
    EXPECT_EQ(screen.text(45, 9, 6), "200-╚ ");
    EXPECT_EQ(screen.text(69, 18, 6), "251-√ ");
    // Every glyph takes exactly its one cell.
    for (int code = 126; code <= 251; ++code) {
        const int column = 5 + 8 * ((code - 126) / 14), row = 5 + (code - 126) % 14;
        char glyph[4];
        const std::size_t size = terminal::encode_utf8(terminal::cp866_glyph[code], glyph);
        EXPECT_EQ(screen.text(column, row, 6), std::to_string(code) + "-" + std::string(glyph, size) + " ");
    }

    const Block title_bar{4, 1, 59, 2}, title_shadow_right{60, 2, 60, 3}, title_shadow_below{5, 3, 60, 3};
    const Block panel{2, 5, 77, 23}, panel_shadow_right{78, 6, 78, 24}, panel_shadow_below{3, 24, 78, 24};
    EXPECT_TRUE(coloured(screen, title_bar, cyan));
    EXPECT_TRUE(coloured(screen, panel, cyan));
    for (const Block& shadow : {title_shadow_right, title_shadow_below, panel_shadow_right, panel_shadow_below})
        EXPECT_TRUE(coloured(screen, shadow, black));
    EXPECT_TRUE(coloured_outside(screen, {title_bar, title_shadow_right, title_shadow_below, panel,
                                          panel_shadow_right, panel_shadow_below},
                                 blue));
    EXPECT_EQ(session.cursor_column(), 2);
    EXPECT_EQ(session.cursor_row(), 20);

    session.type("abc");
    EXPECT_TRUE(session.wait_for_text(2, 20, "abc"));
    EXPECT_TRUE(coloured(session.screen(), Block{2, 20, 4, 20}, cyan));
    session.press("Enter");
    expect_ends_with_terminal_as_before(session, 0);
}

TEST(Charcode, TheBarScrollsAfterEachEnter) {
    TmuxSession session("charcode");
    const Block bar{4, 1, 59, 2};
    ASSERT_TRUE(session.wait_for_text(4, 1, "символ и код символа A  - 65"))
        << session.screen().row_text(1);
    TmuxScreen screen = session.screen();
    EXPECT_TRUE(coloured(screen, Block{4, 1, 31, 1}, cyan));
    EXPECT_TRUE(coloured(screen, Block{32, 1, 59, 1}, green));
    EXPECT_TRUE(coloured(screen, Block{4, 2, 59, 2}, green));
    EXPECT_EQ(screen.text(4, 2, 56), std::string(56, ' '));
    EXPECT_TRUE(coloured_outside(screen, {bar}, blue));
    EXPECT_EQ(session.cursor_column(), 4);
    EXPECT_EQ(session.cursor_row(), 2);

    // The Enter scrolls the typed line up; the closing line's own line end
    // scrolls again, so the closing line stands on the bar's first row.
    session.type("xy");
    ASSERT_TRUE(session.wait_for_text(4, 2, "xy"));
    session.press("Enter");
    ASSERT_TRUE(session.wait_for_text(4, 1, closing_line)) << session.screen().row_text(1);
    screen = session.screen();
    EXPECT_EQ(screen.text(4, 2, 56), std::string(56, ' '));
    // Both rows came in cyan with the scrolls: no green is left.
    EXPECT_TRUE(coloured(screen, bar, cyan));
    EXPECT_TRUE(coloured_outside(screen, {bar}, blue));
    EXPECT_EQ(session.cursor_column(), 4);
    EXPECT_EQ(session.cursor_row(), 2);

    session.type("zz");
    session.press("Enter");
    expect_ends_with_terminal_as_before(session, 0);
    // The screen keeps its last contents: the typed line scrolled up once more.
    screen = session.screen();
    EXPECT_EQ(screen.text(4, 1, 3), "zz ");
    EXPECT_EQ(screen.text(4, 2, 56), std::string(56, ' '));
    EXPECT_TRUE(coloured_outside(screen, {bar}, blue));
}

TEST(Multable, TheTableInTheStartColours) {
    TmuxSession session("multable");
    ASSERT_TRUE(session.wait_for_text(1, 11, "EXIT - ENTER")) << session.screen().row_text(11);
    const TmuxScreen screen = session.screen();
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 10; ++j) {
            const int product = i * j;
            const std::string cell = std::to_string(i) + " * " + std::to_string(j) + "=" +
                                     (product < 10 ? " " : "") + std::to_string(product);
            EXPECT_EQ(screen.text(12 * i, j, static_cast<int>(cell.size())), cell);
        }
    for (int row = 1; row <= 10; ++row) EXPECT_EQ(screen.text(1, row, 11), std::string(11, ' '));
    EXPECT_EQ(screen.row_text(11), "EXIT - ENTER" + std::string(68, ' '));
    // Grey on black, the attribute found at start, drawn explicitly in every cell.
    EXPECT_TRUE(coloured_outside(screen, {}, black));
    EXPECT_EQ(session.cursor_column(), 1);
    EXPECT_EQ(session.cursor_row(), 12);
    session.press("Enter");
    expect_ends_with_terminal_as_before(session, 0);
}

// What the terminal sends is taken as the PC's keys: a character cut short
// is '?' and the byte after it still counts, Alt with a letter is an
// extended key (no Esc that erases the line), Ctrl-J no Enter.
TEST(Multable, KeysAsThePcKeyboardGivesThem) {
    TmuxSession session("multable");
    ASSERT_TRUE(session.wait_for_text(1, 11, "EXIT - ENTER")) << session.screen().row_text(11);
    session.send_bytes("\xD0" "ab");
    session.press("M-x");
    session.type("c");
    session.press("C-j");
    session.type("d");
    EXPECT_TRUE(session.wait_for_text(1, 12, "?abcd ")) << session.screen().row_text(12);
    session.press("Enter");
    expect_ends_with_terminal_as_before(session, 0);
}

struct BreakCase {
    const char* program;
    int ready_column, ready_row;  // where the wait shows it is reached
    const char* ready_text;
    int column, row;  // where "^C" stands once its line end is done
};

const BreakCase break_cases[] = {
    {"codetable", 2, 19, "Программадан", 2, 20},
    {"charcode", 4, 1, "символ", 4, 1},  // the line end after "^C" scrolls the bar
    {"multable", 1, 11, "EXIT - ENTER", 1, 12},
};

TEST(CtrlC, EndsWith255AndCaretCAtTheCursor) {
    for (const BreakCase& c : break_cases) {
        SCOPED_TRACE(c.program);
        TmuxSession session(c.program);
        ASSERT_TRUE(session.wait_for_text(c.ready_column, c.ready_row, c.ready_text));
        session.press("C-c");
        expect_ends_with_terminal_as_before(session, 255);
        EXPECT_EQ(session.screen().text(c.column, c.row, 3), "^C ");
    }
}

// The cells of `columns` by `rows` from the top left are as in `expected`.
::testing::AssertionResult same_cells(const TmuxScreen& shown, const TmuxScreen& expected, int columns,
                                      int rows) {
    if (shown.rows() < rows) return ::testing::AssertionFailure() << shown.rows() << " rows";
    for (int row = 1; row <= rows; ++row) {
        // A capture taken while the pane changes its size may have shorter rows.
        if (shown.columns(row) < columns)
            return ::testing::AssertionFailure() << "row " << row << ": " << shown.columns(row) << " columns";
        for (int column = 1; column <= columns; ++column) {
            const auto& a = shown.cell(column, row);
            const auto& b = expected.cell(column, row);
            if (a.glyph != b.glyph || a.foreground != b.foreground || a.background != b.background ||
                a.blink != b.blink)
                return ::testing::AssertionFailure() << "column " << column << " row " << row << ": \""
                                                     << a.glyph << "\", not \"" << b.glyph << '"';
        }
    }
    return ::testing::AssertionSuccess();
}

// What the pane shows: its cells and where its cursor is.
struct Picture {
    TmuxScreen cells;
    int column, row;
};

Picture picture_of(const TmuxSession& session) {
    return Picture{session.screen(), session.cursor_column(), session.cursor_row()};
}

// Waits until the top left `columns` by `rows` show as in `expected`; all
// of it, and the cursor too, by default.
::testing::AssertionResult wait_for_picture(const TmuxSession& session, const Picture& expected,
                                            int columns = 80, int rows = 25) {
    const long long deadline = testing_support::now_ms() + 10000;
    for (;;) {
        auto same = same_cells(session.screen(), expected.cells, columns, rows);
        if (same && columns == 80 && rows == 25 &&
            (session.cursor_column() != expected.column || session.cursor_row() != expected.row))
            same = ::testing::AssertionFailure() << "the cursor at " << session.cursor_column() << ','
                                                 << session.cursor_row();
        if (same || testing_support::now_ms() > deadline) return same;
        usleep(10000);
    }
}

// While stopped from outside the terminal is as the program found it:
// what a shell writes meanwhile has the terminal's own colours. Once it
// goes on the program shows its whole screen again.
TEST(StopAndContinue, ShowTheWholeScreenAgain) {
    for (const BreakCase& c : break_cases) {
        SCOPED_TRACE(c.program);
        TmuxSession session(c.program);
        ASSERT_TRUE(session.wait_for_text(c.ready_column, c.ready_row, c.ready_text));
        const Picture before = picture_of(session);
        const int program = session.program_pid();
        ASSERT_GT(program, 0);
        // Twice: the second stop finds raw mode on again.
        for (int round = 1; round <= 2; ++round) {
            kill(program, SIGTSTP);
            ASSERT_TRUE(testing_support::wait_until_stopped(program));
            session.write_to_terminal("\x1b[H\x1b[2Jshell");
            ASSERT_TRUE(session.wait_for_text(1, 1, "shell"));
            const auto shell = session.screen().cell(1, 1);  // a copy: screen() is a fresh capture
            EXPECT_EQ(shell.foreground, -1);
            EXPECT_EQ(shell.background, -1);
            EXPECT_TRUE(session.cursor_shown());
            kill(program, SIGCONT);
            EXPECT_TRUE(wait_for_picture(session, before));
        }
        session.press("C-c");
        expect_ends_with_terminal_as_before(session, 255);
    }
}

// Made small, the window shows the part of the screen that fits, neither
// wrapped nor scrolled; made as large as before, the whole screen again.
TEST(Resize, SmallShowsThePartThatFitsAndBackTheWholeScreen) {
    for (const BreakCase& c : break_cases) {
        SCOPED_TRACE(c.program);
        TmuxSession session(c.program);
        ASSERT_TRUE(session.wait_for_text(c.ready_column, c.ready_row, c.ready_text));
        const Picture before = picture_of(session);
        session.resize(40, 10);
        EXPECT_TRUE(wait_for_picture(session, before, 40, 10));
        session.resize(80, 25);
        EXPECT_TRUE(wait_for_picture(session, before));
        session.press("C-c");
        expect_ends_with_terminal_as_before(session, 255);
    }
}

}  // namespace
