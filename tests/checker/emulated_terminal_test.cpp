// The terminal a screen program is checked on, natively and in the page:
// bytes a program writes, and the cell, the state or the answer they make.
#include <gtest/gtest.h>

#include "checker/emulated_terminal.h"

namespace checker {
namespace {

// One row of the table: bytes fed to a new terminal and the one cell they must leave at row and
// column. The text what is printed only when the row fails.
struct CellCase {
    const char* what;
    std::string bytes;
    int row, column;  // from 1, as a person counts
    Cell cell;
};

// Rows whose cell is easiest to get wrong, traced. Moves: from row 5, column 10, up 2 gives row 3,
// right 3 gives column 13, down 1 and left 1 give row 4, column 12. Tab: y overwrites x in column
// 1, the cursor stands in column 2, and the tab takes it to column 9. Region: x is on row 3, the
// bottom of rows 2 to 3, so the line feed lifts it to row 2 while row 1 stays. Literals split
// after an escape, as in "\x1b" "7", because a hex escape would swallow a following hex digit.
const CellCase cell_cases[] = {
    {"a character where the cursor starts", "a", 1, 1, {"a", "default", "default"}},
    {"nothing written: a blank", "a", 1, 2, {" ", "default", "default"}},
    {"the cursor placed", "\x1b[5;10Hx", 5, 10, {"x", "default", "default"}},
    {"a place past the edge: the last cell", "\x1b[99;99Hx", 25, 80, {"x", "default", "default"}},
    {"up, right, down and left", "\x1b[5;10H\x1b[2A\x1b[3C\x1b[B\x1b[Dx", 4, 12, {"x", "default", "default"}},
    {"column and row alone", "\x1b[7d\x1b[4Gx", 7, 4, {"x", "default", "default"}},
    {"the wrap after the last column", std::string(80, '-') + "y", 2, 1, {"y", "default", "default"}},
    {"the last cell drawn scrolls nothing", "top\x1b[25;80HZ", 1, 1, {"t", "default", "default"}},
    {"a line feed on the last row scrolls", "top\x1b[25;1H\n", 1, 1, {" ", "default", "default"}},
    {"a line feed keeps the column", "ab\ncd", 2, 3, {"c", "default", "default"}},
    {"carriage return, backspace, tab", "abc\rx\by\tz", 1, 9, {"z", "default", "default"}},
    {"the PC colours", "\x1b[0;34;47mq", 1, 1, {"q", "blue", "light grey"}},
    {"the bright ones", "\x1b[93;104mq", 1, 1, {"q", "yellow", "light blue"}},
    {"256 colours", "\x1b[38;5;200;48;5;3mq", 1, 1, {"q", "200", "brown"}},
    {"direct colours", "\x1b[38;2;1;2;255mq", 1, 1, {"q", "#0102ff", "default"}},
    {"a reset", "\x1b[31;42m\x1b[mq", 1, 1, {"q", "default", "default"}},
    {"the default colours one by one", "\x1b[31;42m\x1b[39mq", 1, 1, {"q", "default", "green"}},
    {"a cleared screen in the colours set", "\x1b[37;44m\x1b[2J", 10, 10, {" ", "light grey", "blue"}},
    {"the rest of a line erased", "abc\x1b[2D\x1b[K", 1, 2, {" ", "default", "default"}},
    {"the start of a line erased", "abc\x1b[2D\x1b[1K", 1, 3, {"c", "default", "default"}},
    {"the screen below erased", "a\r\nb\x1b[H\x1b[J", 2, 1, {" ", "default", "default"}},
    {"characters erased", "abcd\x1b[H\x1b[2X", 1, 3, {"c", "default", "default"}},
    {"a character inserted", "abc\x1b[H\x1b[@", 1, 2, {"a", "default", "default"}},
    {"a character deleted", "abc\x1b[H\x1b[P", 1, 1, {"b", "default", "default"}},
    {"a line inserted", "a\x1b[H\x1b[L", 2, 1, {"a", "default", "default"}},
    {"a line deleted", "a\r\nb\x1b[H\x1b[M", 1, 1, {"b", "default", "default"}},
    {"a scrolling region scrolls alone", "top\x1b[2;3r\x1b[3;1Hx\n", 2, 1, {"x", "default", "default"}},
    {"outside it nothing moves", "top\x1b[2;3r\x1b[3;1Hx\n", 1, 1, {"t", "default", "default"}},
    {"a saved and restored place", "\x1b[3;3H\x1b" "7\x1b[Hx\x1b" "8y", 3, 3, {"y", "default", "default"}},
    {"Cyrillic in UTF-8", "\xd0\xb9", 1, 1, {"й", "default", "default"}},
    {"a byte that is no UTF-8", "\xff", 1, 1, {"\xef\xbf\xbd", "default", "default"}},
    {"a title passes unseen", "\x1b]0;title\x07" "a", 1, 1, {"a", "default", "default"}},
    {"a character set chosen passes unseen", "\x1b(Ba", 1, 1, {"a", "default", "default"}},
    {"a reset of the terminal", "\x1b[31ma\x1b" "cb", 1, 1, {"b", "default", "default"}},
};

TEST(EmulatedTerminal, BytesMakeTheirCell) {
    for (const CellCase& each : cell_cases) {
        // A new terminal for each row, so colours, a scrolling region or a saved place set by one
        // row cannot reach the next.
        EmulatedTerminal terminal;
        terminal.feed(each.bytes);
        // The table counts from 1 and the screen from 0, hence the subtraction.
        EXPECT_EQ(terminal.screen().at(each.row - 1, each.column - 1), each.cell) << each.what;
    }
}

TEST(EmulatedTerminal, AnswersTheCursorsPlaceAndItsStatus) {
    EmulatedTerminal terminal;
    // The answer is what feed returns. The place is reported from 1 in the same order as it was
    // set, row 3 and then column 4.
    EXPECT_EQ(terminal.feed("\x1b[3;4H\x1b[6n"), "\x1b[3;4R");
    EXPECT_EQ(terminal.feed("\x1b[5n"), "\x1b[0n");
    // Bytes that ask nothing give an empty answer.
    EXPECT_EQ(terminal.feed("plain text"), "");
}

TEST(EmulatedTerminal, TellsTheCursorAndTheColoursItLeaves) {
    EmulatedTerminal terminal;
    EXPECT_TRUE(terminal.screen().state.cursor_visible);
    terminal.feed("\x1b[?25l\x1b[33;41m");
    // A copy, so the feed further down does not change what is compared here.
    const TerminalState state = terminal.screen().state;
    EXPECT_FALSE(state.cursor_visible);
    EXPECT_EQ(state.foreground, "brown");
    EXPECT_EQ(state.background, "red");
    // Both sequences are needed: 0m resets the colours but leaves the cursor hidden, and ?25h
    // shows it again. Only then does the whole state equal a default one.
    terminal.feed("\x1b[0m\x1b[?25h");
    EXPECT_EQ(terminal.screen().state, TerminalState{});
}

}  // namespace
}  // namespace checker
