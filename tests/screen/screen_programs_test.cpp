// The three screen programs, each run as a process on the memory display:
// their texts and colours at the exact cells, their waits and exit codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/screen/memory_terminal.h"
#include "tests/support/process.h"

using testing_support::cp866;

namespace {

// An attribute holds the background in its high hex digit and the text colour in its low one;
// these four share text colour 7 and differ only in background.
constexpr std::uint8_t blue = 0x17, black = 0x07, green = 0x27, cyan = 0x37;

// The screen as the program left it (memory_terminal.h), and its exit code.
struct Screen {
    // One byte a character, in code page 866, so a byte offset is also a cell offset; expected
    // Cyrillic text must go through cp866() first.
    std::vector<std::string> rows;
    std::vector<std::string> attributes;  // two hex digits a cell
    int cursor_column = 0, cursor_row = 0;
    int exit_code = -1;

    // `length` characters from a column of a row, both counted from 1.
    std::string text(int column, int row, std::size_t length) const {
        // A row missing from the dump makes at() throw, which fails the test instead of reading
        // past the end.
        return rows.at(static_cast<std::size_t>(row - 1))
            .substr(static_cast<std::size_t>(column - 1), length);
    }
    int attribute(int column, int row) const {
        const auto& line = attributes.at(static_cast<std::size_t>(row - 1));
        // Column 60 starts at offset 118 of the line; the digits "07" there give 7.
        return std::stoi(line.substr(static_cast<std::size_t>(2 * (column - 1)), 2), nullptr, 16);
    }
};

// The zeros would end a C string, so the tests append this with its length: std::string(break_key,
// 2).
constexpr char break_key[] = {0, 0};

// The program's input is the set-up line (columns, rows, starting attribute in hex) followed by
// the keys. Its output is read back in a fixed order: the text rows, as many attribute rows, then
// a word and the cursor's column and row.
Screen run(const char* program, const std::string& keys, const std::string& set_up = "80 25 07") {
    const auto result = testing_support::run_program(program, set_up + "\n" + keys);
    EXPECT_FALSE(result.timed_out);
    Screen screen;
    screen.exit_code = result.exit_code;
    std::istringstream dump(result.output);
    std::string line;
    // atoi stops at the next space: "80 25 07" gives 25.
    const int rows = std::atoi(set_up.c_str() + set_up.find(' ') + 1);
    // The count is tested before getline, so the loop ends without swallowing the first attribute
    // row.
    for (int row = 0; row < rows && std::getline(dump, line); ++row) screen.rows.push_back(line);
    for (int row = 0; row < rows && std::getline(dump, line); ++row)
        screen.attributes.push_back(line);
    std::string word;
    dump >> word >> screen.cursor_column >> screen.cursor_row;
    // An EXPECT, because ASSERT cannot be used in a function that returns a value; the raw output
    // is shown to explain a short dump.
    EXPECT_EQ(screen.rows.size(), static_cast<std::size_t>(rows)) << result.output;
    return screen;
}

struct Place {
    int column, row, attribute;
};

void expect_attributes(const Screen& screen, std::initializer_list<Place> places) {
    for (const Place& p : places)
        EXPECT_EQ(screen.attribute(p.column, p.row), p.attribute)
            << "column " << p.column << ", row " << p.row;
}

TEST(Codetable, ShowsTheCodesAtTheirCells) {
    const Screen screen = run(CODETABLE_ON_MEMORY, "\r");
    EXPECT_EQ(screen.exit_code, 0);
    EXPECT_EQ(screen.text(5, 5, 6), "126-~ ");
    EXPECT_EQ(screen.text(5, 6, 6), "127-\x7f ") << "the glyph of 127, not an erased cell";
    EXPECT_EQ(screen.text(45, 9, 6), cp866("200-╚ "));
    EXPECT_EQ(screen.text(69, 18, 6), cp866("251-√ "));
    EXPECT_EQ(screen.text(13, 5, 6), "140-\x8c ");
    for (int code = 126; code <= 251; ++code) {
        // Fourteen codes go down each column and columns start 8 cells apart: 200 is 74 past 126,
        // so 74 / 14 = 5 gives column 45 and 74 % 14 = 4 gives row 9.
        const int column = 5 + 8 * ((code - 126) / 14), row = 5 + (code - 126) % 14;
        EXPECT_EQ(screen.text(column, row, 6),
                  std::to_string(code) + "-" + static_cast<char>(code) + " ");
        EXPECT_EQ(screen.text(column + 6, row, 2), "  ") << "cells never touch";
    }
    EXPECT_EQ(screen.text(9, 1, 18), cp866("  Таблица кодов   "));
    EXPECT_EQ(screen.text(2, 19, 32), cp866("Программадан шыгу ушiн Enter бас"));
}

TEST(Codetable, DrawsTheBlueScreenThePanelsAndTheirShadows) {
    const Screen screen = run(CODETABLE_ON_MEMORY, "\r");
    // The screen, the title bar with its shadow, the table panel with its shadow.
    expect_attributes(screen, {{1, 1, blue}, {80, 25, blue}, {3, 1, blue}, {60, 1, blue}});
    // The title bar covers columns 4 to 59 of rows 1 and 2. Its shadow lies one cell right and
    // down, so (4, 3) and (60, 1) stay blue.
    expect_attributes(screen, {{4, 1, cyan}, {59, 2, cyan}, {9, 1, cyan}, {4, 3, blue}});
    expect_attributes(screen, {{60, 2, black}, {60, 3, black}, {5, 3, black}, {61, 3, blue}});
    expect_attributes(screen, {{2, 5, cyan}, {77, 23, cyan}, {5, 5, cyan}, {2, 19, cyan}});
    // The same offset for the table panel, columns 2 to 77 and rows 5 to 23: its shadow runs down
    // column 78 from row 6 and along row 24 from column 3.
    expect_attributes(screen, {{78, 5, blue}, {78, 6, black}, {78, 24, black}, {3, 24, black}});
    expect_attributes(screen, {{2, 24, blue}, {79, 24, blue}, {3, 25, blue}});
}

TEST(Codetable, EchoesTheFinalLineOnRow20AndEndsOnEnter) {
    const Screen screen = run(CODETABLE_ON_MEMORY, "typed\r");
    EXPECT_EQ(screen.exit_code, 0);
    EXPECT_EQ(screen.text(2, 20, 6), "typed ");
    EXPECT_EQ(screen.attribute(2, 20), cyan);
    EXPECT_EQ(screen.cursor_row, 21);
}

TEST(Codetable, WaitsForEnterAndEndsWith255OnBreak) {
    const Screen waiting = run(CODETABLE_ON_MEMORY, "");
    // Without any key the run ends with still_waiting, so the program stood at its read and did
    // not finish by itself.
    EXPECT_EQ(waiting.exit_code, memory_terminal::still_waiting);
    EXPECT_EQ(std::pair(waiting.cursor_column, waiting.cursor_row), std::pair(2, 20));

    const Screen broken =
        run(CODETABLE_ON_MEMORY, std::string("ab\x03") + std::string(break_key, 2));
    EXPECT_EQ(broken.exit_code, 255);
    EXPECT_EQ(broken.text(2, 20, 5), "ab^C ") << "Ctrl-C is only an ignored key";
    EXPECT_EQ(std::pair(broken.cursor_column, broken.cursor_row), std::pair(2, 21));
}

TEST(Charcode, ShowsTheLetterAndItsCodeOnTheBar) {
    const Screen screen = run(CHARCODE_ON_MEMORY, "");
    EXPECT_EQ(screen.exit_code, memory_terminal::still_waiting);
    // The text fills 28 cells from column 4, so column 31 is the last cyan cell and 32 the first
    // green one.
    EXPECT_EQ(screen.text(4, 1, 29), cp866("символ и код символа A  - 65 "));
    EXPECT_EQ(screen.text(4, 2, 56), std::string(56, ' '));
    EXPECT_EQ(std::pair(screen.cursor_column, screen.cursor_row), std::pair(4, 2));
    // The text on cyan, the rest of the bar green, the screen blue around it.
    expect_attributes(screen, {{4, 1, cyan}, {31, 1, cyan}, {32, 1, green}, {59, 1, green}});
    expect_attributes(screen, {{4, 2, green}, {59, 2, green}});
    expect_attributes(screen, {{3, 1, blue}, {60, 2, blue}, {4, 3, blue}, {80, 25, blue}});
}

TEST(Charcode, ScrollsTheBarWithEachLineEnd) {
    const Screen after_first = run(CHARCODE_ON_MEMORY, "\r");
    EXPECT_EQ(after_first.exit_code, memory_terminal::still_waiting);
    // Input starts on the bar's lower row, so Enter scrolls it, and the line end after this
    // message scrolls it again, leaving the message on row 1.
    EXPECT_EQ(after_first.text(4, 1, 33), cp866("Программадан шыгу ушiн Enter бас "));
    EXPECT_EQ(after_first.text(4, 2, 56), std::string(56, ' '));
    // Rows that scroll in take the text's cyan, not the green the bar was cleared with; column 36
    // is just past the message.
    expect_attributes(after_first, {{4, 2, cyan}, {59, 2, cyan}, {36, 1, cyan}, {3, 2, blue}});
    EXPECT_EQ(std::pair(after_first.cursor_column, after_first.cursor_row), std::pair(4, 2));

    // A first line longer than the bar wraps inside it and scrolls it.
    const Screen long_line = run(CHARCODE_ON_MEMORY, std::string(60, 'x'));
    EXPECT_EQ(long_line.text(4, 1, 56), std::string(56, 'x'));
    // The bar is 56 cells wide, so 60 letters leave 4 on the lower row and the cursor at column 8.
    EXPECT_EQ(long_line.text(4, 2, 5), "xxxx ");
    expect_attributes(long_line, {{4, 1, cyan}, {59, 1, cyan}, {8, 2, cyan}, {3, 1, blue}});
    EXPECT_EQ(std::pair(long_line.cursor_column, long_line.cursor_row), std::pair(8, 2));
}

TEST(Charcode, EndsAfterTwoEntersAnd255OnBreak) {
    EXPECT_EQ(run(CHARCODE_ON_MEMORY, "a\rb\r").exit_code, 0);
    // The first Enter passes the first wait, so the break arrives at the second.
    const Screen broken = run(CHARCODE_ON_MEMORY, "\r" + std::string(break_key, 2));
    EXPECT_EQ(broken.exit_code, 255);
    EXPECT_EQ(broken.text(4, 1, 3), "^C ") << "the line end after it scrolled the bar";
    EXPECT_EQ(std::pair(broken.cursor_column, broken.cursor_row), std::pair(4, 2));
}

TEST(Multable, PlacesTheProductsInThreeColumns) {
    const Screen screen = run(MULTABLE_ON_MEMORY, "\r");
    EXPECT_EQ(screen.exit_code, 0);
    // Products are padded to two places and the columns start at 12, 24 and 36.
    EXPECT_EQ(screen.text(1, 1, 46), std::string(11, ' ') + "1 * 1= 1    2 * 1= 2    3 * 1= 3   ");
    EXPECT_EQ(screen.text(1, 10, 46), std::string(11, ' ') + "1 * 10=10   2 * 10=20   3 * 10=30  ");
    EXPECT_EQ(screen.text(36, 4, 9), "3 * 4=12 ");
    EXPECT_EQ(screen.text(24, 5, 9), "2 * 5=10 ");
    for (int row = 1; row <= 10; ++row) EXPECT_EQ(screen.text(1, row, 11), std::string(11, ' '));
    // Index 10 is row 11; the whole width is compared, 12 characters and 68 blanks.
    EXPECT_EQ(screen.rows.at(10), "EXIT - ENTER" + std::string(68, ' '));
}

TEST(Multable, ClearsInTheAttributeFoundWithoutBlinkAndWaitsOnRow12) {
    const Screen screen = run(MULTABLE_ON_MEMORY, "abc", "80 25 9e");
    EXPECT_EQ(screen.exit_code, memory_terminal::still_waiting);
    // 0x9e without its top bit, the blink bit, is 0x1e; cell (12, 1) shows that the products are
    // written in it too.
    expect_attributes(screen, {{1, 1, 0x1e}, {12, 1, 0x1e}, {80, 25, 0x1e}, {1, 12, 0x1e}});
    EXPECT_EQ(screen.text(1, 12, 4), "abc ");
    EXPECT_EQ(std::pair(screen.cursor_column, screen.cursor_row), std::pair(4, 12));
    // The same keys with Enter added end the program, so only Enter was lacking above.
    EXPECT_EQ(run(MULTABLE_ON_MEMORY, "abc\r").exit_code, 0);
}

}  // namespace
