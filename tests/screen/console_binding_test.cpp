// The console's operations on the screen: output at the cursor at the end
// of each operation, input lines from the line editor.
#include "console/console.h"
#include "tests/screen/screen_fixture.h"
#include "tests/support/process.h"

using namespace console;
using screen::Position;

namespace {

using ConsoleOnScreen = ScreenTest;

// The display of the test that ends the program in each way.
screen::MemoryDisplay* display_for_ends = nullptr;

// The window spans columns 11 to 30 and rows 3 to 7, so its first cell is (11, 3) in the screen
// coordinates that the checks use.
TEST_F(ConsoleOnScreen, EachWriteOperationShowsAtTheCursorInTheWindow) {
    screen::set_window(11, 3, 20, 5);
    screen::set_background(1);
    const int shows_before = display.shows();
    write_text("ab"_cp);
    EXPECT_EQ(display.shows(), shows_before + 1) << "shown when the operation is done";
    write_integer(-5, 4);
    write_line();
    // In a field of 4, -5 takes two blanks and then the number, so columns 11 to 16 read "ab  -5".
    EXPECT_EQ(shown(3, 11, 16), "ab  -5");
    // Background 1 goes into the high half of the attribute and the starting foreground 7 stays in
    // the low half: 0x17.
    EXPECT_EQ(display.cell(11, 3).attribute, 0x17);
    EXPECT_EQ(cursor(), (Position{11, 4}));
}

TEST_F(ConsoleOnScreen, LinesAreTypedOnTheScreenAndRecallReachesThePreviousOne) {
    display.feed_text("hi there\r");
    // The recall key retypes "hi there" from the line before, and the "!" is added after it.
    display.feed_text("\x06!\r");  // Ctrl-F: the line before, again
    EXPECT_EQ(read_string(255), String("hi there"_cp));
    skip_line();
    EXPECT_EQ(read_string(255), String("hi there!"_cp));
    skip_line();
    EXPECT_EQ(shown(1, 1, 9), "hi there ");
    EXPECT_EQ(shown(2, 1, 10), "hi there! ");
    EXPECT_EQ(cursor(), (Position{1, 3}));
}

TEST_F(ConsoleOnScreen, TheClosingPromptWaitsForEnterOnTheScreen) {
    display.feed_text("typed\r");
    closing_prompt();
    EXPECT_EQ(display.text(1, 1, 32), testing_support::cp866("Программадан шыгу ушiн Enter бас"));
    EXPECT_EQ(shown(2, 1, 6), "typed ");
    EXPECT_EQ(display.keys_left(), 0u);
}

TEST_F(ConsoleOnScreen, EveryWaitForAKeyComesOnceEverythingIsShown) {
    write_text("ab"_cp);
    screen::go_to(5, 3);
    display.feed_text("x\r");
    display.feed(screen::extended_key(72));
    skip_line();
    // skip_line reads up to Enter, so it waits twice, for 'x' and for Enter. The extended key
    // stays in the list for read_key below.
    EXPECT_EQ(display.full_shows(), 2) << "one for each key waited for";
    EXPECT_EQ(display.waits_before_full_show(), 0);
    // An extended key's scan code comes without a wait.
    EXPECT_EQ(screen::read_key(), 0);
    EXPECT_EQ(screen::read_key(), 72);
    EXPECT_EQ(display.full_shows(), 3);
    EXPECT_EQ(display.waits_before_full_show(), 0);
}

TEST_F(ConsoleOnScreen, EveryEndShowsEverything) {
    const struct {
        const char* name;
        // These are plain function pointers, so the lambdas below cannot capture the fixture's
        // display. They reach it through display_for_ends instead.
        void (*end)();
        int exit_code;
    } ends[] = {
        {"normal end", [] { end_program(); }, 0},
        {"run-time error", [] { stop_with_error(106, 0); }, 106},
        {"Ctrl-Break", [] { display_for_ends->press_break(); write_text("!"_cp); }, 255},
    };
    display_for_ends = &display;
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        // Each end runs in a child process, so the test goes on to the next one. The report is
        // printed by an atexit handler, so an end that skipped those handlers would not match. The
        // ".*" has to run over the cursor and keys-left lines.
        EXPECT_EXIT(
            {
                report_screen_at_exit(display);
                write_text("ab"_cp);
                end.end();
            },
            ::testing::ExitedWithCode(end.exit_code), "row 1: ab.*\nall shown: yes\n");
    }
}

}  // namespace
