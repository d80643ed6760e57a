// The line editor: its keys, its limit of 126 characters, and recall from
// the previous line.
#include <cstring>

#include "tests/screen/screen_fixture.h"

using screen::break_key;
using screen::extended_key;
using screen::key_of;
using screen::Position;

namespace {

// A control key's code is its letter's place in the alphabet: Ctrl-S is 19. The constants are char
// so that adding one to a string appends a single key.
constexpr char backspace = 8, ctrl_s = 19, escape = 27, ctrl_a = 1, ctrl_d = 4, ctrl_f = 6,
               ctrl_z = 26, ctrl_c = 3;

// The console's input buffer, holding the line read before.
class LineEditorTest : public ScreenTest {
protected:
    // Overwrites only the front of the buffer and adds no terminator. The line must fit the 128
    // bytes, since the length is not checked here.
    void previous_line(std::string_view line) { std::memcpy(buffer, line.data(), line.size()); }

    // One buffer serves both ways: it holds the previous line for recall and receives the new one.
    // `consumed` is how many bytes of the old line recall may use, and the returned length counts
    // the closing CR LF.
    std::string read_line(std::size_t consumed = 0) {
        const std::size_t length = screen::screen_read_line(buffer, sizeof buffer, consumed);
        return std::string(reinterpret_cast<const char*>(buffer), length);
    }

    // 126 characters and the CR LF fill it exactly.
    std::uint8_t buffer[128]{};
};

TEST_F(LineEditorTest, EnterEndsTheLineWithCrLfAndEchoesALineEnd) {
    display.feed_text("hi\r");
    EXPECT_EQ(read_line(), "hi\r\n");
    EXPECT_EQ(shown(1, 1, 3), "hi ");
    EXPECT_EQ(cursor(), (Position{1, 2}));
}

// Of the 130 digits, 80 fill row 1 and 46 go to row 2. The last four are read but neither stored
// nor echoed, so column 47 of row 2 stays blank, and Enter takes the cursor to row 3.
TEST_F(LineEditorTest, TakesAtMost126CharactersAndEchoesOnlyThose) {
    std::string keys;
    for (int i = 0; i < 130; ++i) keys += static_cast<char>('0' + i % 10);
    display.feed_text(keys + "\r");
    EXPECT_EQ(read_line(), keys.substr(0, 126) + "\r\n");
    EXPECT_EQ(shown(1, 1, 80), keys.substr(0, 80));
    EXPECT_EQ(shown(2, 1, 47), keys.substr(80, 46) + " ");
    EXPECT_EQ(cursor(), (Position{1, 3}));
}

// In the Ctrl-S case, two erasures leave "a" of "abc", and "d" makes it "ad". The screen column is
// compared with its trailing blanks, so a character dropped from the line but left visible would
// fail.
TEST_F(LineEditorTest, ErasingKeysDropCharactersAndBlankThemOnTheScreen) {
    const struct {
        const char* name;
        std::string keys;
        std::string line;
        std::string on_screen;
    } cases[] = {
        {"Backspace", std::string("abc") + backspace + "d\r", "abd\r\n", "abd "},
        {"Ctrl-S", std::string("abc") + ctrl_s + ctrl_s + "d\r", "ad\r\n", "ad  "},
        {"Esc", std::string("abc") + escape + "d\r", "d\r\n", "d   "},
        {"Ctrl-A", std::string("abc") + ctrl_a + "d\r", "d\r\n", "d   "},
        {"Backspace on an empty line", std::string(1, backspace) + "d\r", "d\r\n", "d   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the cursor back to the first cell, since the check looks for each case's echo on
        // row 1.
        screen::clear_window();
        display.feed_text(c.keys);
        EXPECT_EQ(read_line(), c.line);
        EXPECT_EQ(shown(1, 1, 4), c.on_screen);
    }
}

// The fifth character fills the row, so the cursor has already wrapped to column 1 of row 2 when
// Backspace comes. It cannot move left from there: the line loses its "e", but the screen keeps
// it.
TEST_F(LineEditorTest, BackspaceAtTheWindowEdgeDoesNotGoBackARow) {
    screen::set_window(1, 1, 5, 3);
    display.feed_text(std::string("abcde") + backspace + "\r");
    EXPECT_EQ(read_line(), "abcd\r\n");
    EXPECT_EQ(shown(1, 1, 5), "abcde") << "the erased character stays visible";
}

TEST_F(LineEditorTest, ControlKeysAndExtendedKeysAreIgnored) {
    // The extended key's scan code 'H' (the up arrow) must not arrive as a character.
    display.feed_text(std::string("a") + ctrl_z + ctrl_c + '\t' + '\n');
    display.feed(extended_key('H'));
    // A key with neither character nor scan code. It is not the break key, which is told apart by
    // its is_break flag.
    display.feed(key_of(0));
    display.feed_text("b\r");
    EXPECT_EQ(read_line(), "ab\r\n");
    EXPECT_EQ(shown(1, 1, 3), "ab ");
}

TEST_F(LineEditorTest, CtrlZDoesNotEndTheWait) {
    display.feed_text(std::string(1, ctrl_z));
    // The exception shows that the editor asked for another key after Ctrl-Z. Had it ended the
    // line, read_line would have returned.
    EXPECT_THROW(read_line(), screen::KeysRunOut);
}

// Recall copies from the old line at the position the new one has reached: after "HE", Ctrl-F adds
// "llo" and gives "HEllo". Ctrl-D takes one character at a time, Ctrl-F the rest up to the old
// line end or the consumed count, so a count of 3 gives "hel".
TEST_F(LineEditorTest, RecallRetypesThePreviousLine) {
    const struct {
        const char* name;
        std::string keys;
        std::size_t consumed;
        std::string line;
        std::string on_screen;
    } cases[] = {
        {"Ctrl-F on an empty start", std::string(1, ctrl_f) + "\r", 7, "hello\r\n", "hello "},
        {"Ctrl-D twice", std::string(2, ctrl_d) + "\r", 7, "he\r\n", "he    "},
        {"Ctrl-F after typing over", std::string("HE") + ctrl_f + "\r", 7, "HEllo\r\n", "HEllo "},
        {"Ctrl-F then more", std::string(1, ctrl_f) + "!\r", 7, "hello!\r\n", "hello!"},
        {"only what the console had taken", std::string(1, ctrl_f) + "\r", 3, "hel\r\n", "hel   "},
        {"nothing on the first line", std::string(1, ctrl_f) + "\r", 0, "\r\n", "      "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen::clear_window();
        // Needed for each case, because read_line leaves its own result in the same buffer.
        previous_line("hello\r\n");
        display.feed_text(c.keys);
        EXPECT_EQ(read_line(c.consumed), c.line);
        EXPECT_EQ(shown(1, 1, 6), c.on_screen);
    }
}

// With nothing consumed, recall can still reach what was typed in this line. Two Backspaces cut
// "abc" to "a", and Ctrl-D returns the "b".
TEST_F(LineEditorTest, CtrlDBringsBackTheCharacterJustErased) {
    display.feed_text(std::string("abc") + backspace + backspace + ctrl_d + "\r");
    EXPECT_EQ(read_line(0), "ab\r\n");
    EXPECT_EQ(shown(1, 1, 3), "ab ");
}

// All 127 bytes count as consumed and none is a line end, so only the limit of 126 can stop
// Ctrl-F.
TEST_F(LineEditorTest, RecallStopsAtTheLongestLineAndAt126) {
    previous_line(std::string(127, 'p'));  // no line end in reach
    display.feed_text(std::string(1, ctrl_f) + "\r");
    EXPECT_EQ(read_line(127), std::string(126, 'p') + "\r\n");
}

// The second Enter comes on row 2, the last of the window. "two" moves up to row 1, "one" is lost,
// and the cursor stays on row 2.
TEST_F(LineEditorTest, EnterOnTheBottomRowScrollsTheWindow) {
    screen::set_window(1, 1, 80, 2);
    display.feed_text("one\rtwo\r");
    read_line();
    read_line();
    EXPECT_EQ(shown(1, 1, 4), "two ");
    EXPECT_EQ(shown(2, 1, 4), "    ");
    EXPECT_EQ(cursor(), (Position{1, 2}));
}

// "keys left 0" shows that the keys fed after the break are thrown away, not read. The cursor line
// follows row 1 directly in the pattern, so no other row may hold text.
TEST_F(LineEditorTest, CtrlBreakDuringTheWaitShowsCaretCAndEndsWith255) {
    display.feed_text("ab");
    display.feed(break_key);
    display.feed_text("never read\r");
    EXPECT_EXIT(
        {
            report_screen_at_exit(display);
            read_line();
        },
        ::testing::ExitedWithCode(255), "row 1: ab\\^C\ncursor 1 2\nkeys left 0\n");
}

}  // namespace
