// The output rules: control codes, wrap, scroll of the window alone, and a
// break pressed while the program writes.
#include "tests/screen/screen_fixture.h"

using screen::Cell;
using screen::Position;

namespace {

// Three characters make one show, not three, and the cursor rests one cell past the last.
TEST_F(ScreenTest, ARunIsShownOnceWithTheCursorAtItsEnd) {
    write("abc");
    EXPECT_EQ(display.shows(), 1);
    EXPECT_EQ(shown(1, 1, 4), "abc ");
    EXPECT_EQ(cursor(), (Position{4, 1}));
    EXPECT_EQ(display.cell(1, 1), (Cell{'a', 0x07}));
}

// The length is given because the text contains a 0 byte, at which a plain literal would end. The
// four codes with an effect are bell, Backspace, line feed and carriage return.
TEST_F(ScreenTest, ControlCodesOtherThanTheFourAreWrittenAsCharacters) {
    // The tab is not expanded; 0, Esc and DEL have glyphs of their own.
    write(std::string_view("\t\0\x1b\x7f\x1a", 5));
    EXPECT_EQ(shown(1, 1, 5), std::string_view("\t\0\x1b\x7f\x1a", 5));
    EXPECT_EQ(cursor(), (Position{6, 1}));
}

TEST_F(ScreenTest, BellSoundsAndWritesNothing) {
    write("ab\a");
    EXPECT_EQ(display.bells(), 1);
    EXPECT_EQ(shown(1, 1, 3), "ab ");
    EXPECT_EQ(cursor(), (Position{3, 1}));
}

// After "abc" the cursor is at column 8, and two steps back make 6. Of the next three only one can
// be taken, as column 5 is the window's left edge.
TEST_F(ScreenTest, BackspaceMovesLeftWithoutErasingAndStopsAtTheWindowEdge) {
    screen::set_window(5, 2, 20, 4);
    write("abc\b\b");
    EXPECT_EQ(cursor(), (Position{6, 2}));
    EXPECT_EQ(shown(2, 5, 7), "abc");
    write("\b\b\b");
    EXPECT_EQ(cursor(), (Position{5, 2}));
    EXPECT_EQ(shown(2, 5, 7), "abc");
}

// After the return, "xy" overwrites "ab" and leaves the "c". The line feed then goes down a row
// from column 7 without going back to the left edge.
TEST_F(ScreenTest, CarriageReturnGoesToTheWindowEdgeAndLineFeedKeepsTheColumn) {
    screen::set_window(5, 2, 20, 4);
    write("abc\r");
    EXPECT_EQ(cursor(), (Position{5, 2}));
    write("xy\n");
    EXPECT_EQ(cursor(), (Position{7, 3}));
    EXPECT_EQ(shown(2, 5, 7), "xyc");
}

// Ten characters fill the ten columns, and the cursor wraps to row 3 at once. The CR LF then moves
// on from there, which leaves row 3 empty.
TEST_F(ScreenTest, AWindowWideRunWrapsAndTheLineEndLeavesAnEmptyRow) {
    screen::set_window(5, 2, 14, 6);
    write("0123456789");
    EXPECT_EQ(cursor(), (Position{5, 3})) << "the cursor never rests right of the window";
    write("\r\n");
    EXPECT_EQ(cursor(), (Position{5, 4}));
    EXPECT_EQ(shown(2, 4, 15), " 0123456789 ");
    EXPECT_EQ(shown(3, 5, 14), std::string(10, ' '));
}

// Each character wraps at once, so "c" on the bottom row scrolls the window: "a" is lost, "b" and
// "c" move to rows 2 and 3. Later "d" is written on row 4 and scrolls up to row 3 in the same way.
TEST_F(ScreenTest, AOneColumnWindowTakesOneCharacterARowAndScrolls) {
    screen::set_window(5, 2, 5, 4);
    write("abc");
    EXPECT_EQ(cursor(), (Position{5, 4}));
    EXPECT_EQ(shown(2, 4, 6), " b ");
    EXPECT_EQ(shown(3, 4, 6), " c ");
    EXPECT_EQ(shown(4, 4, 6), "   ");
    write("\bd\r");
    EXPECT_EQ(cursor(), (Position{5, 4})) << "Backspace and CR stay in the one column";
    EXPECT_EQ(shown(3, 5, 5), "d");
}

// A window of rows 2 to 4 inside a screen written all over.
class ScrollTest : public ScreenTest {
protected:
    // Rows 1 to 5 are filled with A to E, so any cell moved outside the window can be seen. The
    // background is set before the clearing to give the window 0x27 against 0x07 around it. "six"
    // ends without a line end, which leaves the cursor in the last column of the bottom row.
    void SetUp() override {
        ScreenTest::SetUp();
        for (int row = 1; row <= 5; ++row) write(std::string(80, static_cast<char>('A' + row - 1)));
        screen::set_background(2);
        screen::set_window(3, 2, 6, 4);
        screen::clear_window();
        write("one\r\ntwo\r\nsix");
    }
};

TEST_F(ScrollTest, ALineEndOnTheBottomRowMovesOnlyTheWindowUp) {
    // A different background from the one in the window, so that the new row (0x37) can be told
    // from the moved cells (0x27).
    screen::set_background(3);
    write("\r\n");
    EXPECT_EQ(cursor(), (Position{3, 4}));
    EXPECT_EQ(shown(2, 1, 8), "BBtwo BB") << "rows move up inside the window";
    EXPECT_EQ(shown(3, 1, 8), "CCsix CC");
    EXPECT_EQ(shown(4, 1, 8), "DD    DD");
    EXPECT_EQ(shown(1, 1, 8), "AAAAAAAA") << "the row above the window stays";
    EXPECT_EQ(shown(5, 1, 8), "EEEEEEEE") << "the row below the window stays";
    for (int column = 3; column <= 6; ++column) {
        EXPECT_EQ(display.cell(column, 4).attribute, 0x37)
            << "the new row has the current attribute";
        EXPECT_EQ(display.cell(column, 3).attribute, 0x27) << "moved cells keep theirs";
    }
    EXPECT_EQ(display.cell(2, 4).attribute, 0x07);
    EXPECT_EQ(display.cell(7, 4).attribute, 0x07);
}

// "x" goes into column 6 and completes "sixx". The wrap that follows is on the bottom row, so the
// text moves up to row 3.
TEST_F(ScrollTest, WrappingOnTheBottomRowScrollsToo) {
    write("x");
    EXPECT_EQ(cursor(), (Position{3, 4}));
    EXPECT_EQ(shown(3, 3, 6), "sixx");
    EXPECT_EQ(shown(4, 3, 6), "    ");
}

// The break is already pending when the write begins, yet all of "abc" appears before the caret
// and C. The cursor line shows that a line end follows them.
TEST_F(ScreenTest, ABreakWhileWritingEndsAfterTheRunWithCaretC) {
    display.press_break();
    EXPECT_EXIT(
        {
            report_screen_at_exit(display);
            write("abc");
        },
        ::testing::ExitedWithCode(255), "row 1: abc\\^C\ncursor 1 2\n");
}

}  // namespace
