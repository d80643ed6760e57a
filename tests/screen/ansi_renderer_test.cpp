// The bytes drawn for changed cells: only where they differ from what the
// terminal shows, explicit colours, colour sequences only where the attribute
// changes, the shortest cursor moves where a run breaks, PC glyphs.
#include "screen/ansi_renderer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using screen::AnsiRenderer;
using screen::Cell;
using screen::Grid;
using screen::Position;

std::string render(AnsiRenderer& renderer, Grid& grid, Position cursor) {
    std::string out;
    renderer.render(grid, cursor, out);
    grid.mark_shown();
    return out;
}

void write_text(Grid& grid, int column, int row, const std::string& text, std::uint8_t attribute) {
    for (const char character : text)
        grid.set(column++, row, Cell{static_cast<std::uint8_t>(character), attribute});
}

struct ColourCase {
    std::uint8_t attribute;
    std::optional<std::uint8_t> shown;
    const char* expected;
};

TEST(AnsiColours, PcColoursInAnsiOrderAndOnlyWhatChanged) {
    const ColourCase cases[] = {
        {0x07, std::nullopt, "\x1b[0;37;40m"},    // grey on black, not the terminal's defaults
        {0x1F, std::nullopt, "\x1b[0;97;44m"},    // bright white on blue
        {0x30, std::nullopt, "\x1b[0;30;46m"},    // black on cyan
        {0x87, std::nullopt, "\x1b[0;5;37;40m"},  // blink
        {0x64, std::nullopt, "\x1b[0;31;43m"},    // red on brown
        {0x47, std::nullopt, "\x1b[0;37;41m"},    // the backgrounds 4 to 7
        {0x5E, std::nullopt, "\x1b[0;93;45m"},
        {0x70, std::nullopt, "\x1b[0;30;47m"},
        {0x0E, std::nullopt, "\x1b[0;93;40m"},    // yellow is bright brown
        {0x07, 0x07, ""},
        {0x37, 0x17, "\x1b[46m"},
        {0x47, 0x07, "\x1b[41m"},  // a background of 4 to 7 from black: bit 6 alone
        {0x0C, 0x07, "\x1b[91m"},
        {0x07, 0x87, "\x1b[25m"},
        {0xA9, 0x07, "\x1b[5;94;42m"},
    };
    for (const ColourCase& c : cases)
        EXPECT_EQ(screen::colour_sequence(c.attribute, c.shown), c.expected)
            << "attribute " << int{c.attribute};
}

struct MoveCase {
    std::optional<Position> from;
    Position to;
    const char* expected;
};

TEST(AnsiCursor, ShortestMove) {
    const MoveCase cases[] = {
        {std::nullopt, {1, 1}, "\x1b[H"},
        {std::nullopt, {1, 5}, "\x1b[5H"},
        {std::nullopt, {7, 5}, "\x1b[5;7H"},
        {Position{10, 3}, {1, 3}, "\r"},
        {Position{10, 3}, {11, 3}, "\x1b[C"},
        {Position{10, 3}, {14, 3}, "\x1b[4C"},
        {Position{10, 3}, {9, 3}, "\b"},
        {Position{10, 3}, {5, 3}, "\x1b[5D"},
        {Position{10, 3}, {1, 4}, "\r\n"},
        {Position{10, 3}, {10, 4}, "\n"},
        {Position{10, 3}, {12, 4}, "\n\x1b[2C"},
        {Position{1, 3}, {1, 4}, "\n"},
        {Position{10, 3}, {10, 2}, "\x1b[2;10H"},
        {Position{10, 3}, {40, 9}, "\x1b[9;40H"},
    };
    for (const MoveCase& c : cases)
        EXPECT_EQ(screen::cursor_sequence(c.from, c.to), c.expected)
            << "to " << c.to.column << ',' << c.to.row;
}

TEST(AnsiCursor, ShortestMoveFromACursorThatWaitsToWrap) {
    // Only a carriage return or a position is sure after the row's last column.
    const struct {
        int row;
        Position to;
        const char* expected;
    } cases[] = {
        {3, {1, 3}, "\r"},
        {3, {2, 3}, "\r\x1b[C"},
        {3, {1, 4}, "\r\n"},
        {3, {2, 4}, "\r\n\x1b[C"},
        {3, {5, 4}, "\x1b[4;5H"},
        {3, {80, 3}, "\r\x1b[79C"},
        {3, {1, 1}, "\x1b[H"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(screen::cursor_sequence_from_row_end(c.row, c.to), c.expected)
            << "to " << c.to.column << ',' << c.to.row;
}

TEST(AnsiRenderer, DrawsOnlyChangedCellsInRunsAndLeavesTheCursor) {
    Grid grid(6, 3);
    AnsiRenderer renderer;
    write_text(grid, 2, 1, "ab", 0x07);
    write_text(grid, 5, 1, "c", 0x07);
    write_text(grid, 5, 2, "d", 0x1E);
    EXPECT_EQ(render(renderer, grid, Position{1, 3}),
              "\x1b[1;2H\x1b[0;37;40mab\x1b[Cc\n\b\x1b[93;44md\r\n");
    // The terminal's cursor and colours are remembered: nothing to redo.
    EXPECT_EQ(render(renderer, grid, Position{1, 3}), "");
    write_text(grid, 1, 3, "e", 0x1E);
    EXPECT_EQ(render(renderer, grid, Position{2, 3}), "e");
}

TEST(AnsiRenderer, BlanksAreDrawnAsBlanksInTheirColourRowByRow) {
    Grid grid(3, 2);
    AnsiRenderer renderer;
    for (int row = 1; row <= 2; ++row) write_text(grid, 1, row, "   ", 0x10);
    // After a row's last cell the terminal waits to wrap: the next row is
    // reached by a carriage return and a line feed, not by the wrap, and
    // the cursor's place from there by its position.
    EXPECT_EQ(render(renderer, grid, Position{1, 1}), "\x1b[H\x1b[0;30;44m   \r\n   \x1b[H");
}

TEST(AnsiRenderer, SendsOnlyWhatDiffersFromWhatTheTerminalShows) {
    Grid grid(10, 2);
    AnsiRenderer renderer;
    write_text(grid, 1, 1, "abcdef", 0x07);
    render(renderer, grid, Position{7, 1});
    // Written again as it is shown, written twice, or changed and changed back: nothing to draw.
    write_text(grid, 1, 1, "ab", 0x07);
    write_text(grid, 3, 1, "x", 0x07);
    write_text(grid, 3, 1, "c", 0x07);
    EXPECT_EQ(render(renderer, grid, Position{7, 1}), "");
    // Of a run written again, only the cells that differ, each in its colours
    // (the "c" between is typed again: shorter than a move).
    write_text(grid, 1, 1, "aBcDef", 0x07);
    write_text(grid, 5, 1, "e", 0x17);
    EXPECT_EQ(render(renderer, grid, Position{7, 1}), "\x1b[5DBcD\x1b[44me\x1b[C");
}

TEST(AnsiRenderer, EachColourChangeIsSentOnce) {
    Grid grid(8, 2);
    AnsiRenderer renderer;
    write_text(grid, 1, 1, "aa", 0x07);
    write_text(grid, 3, 1, "bb", 0x1E);
    write_text(grid, 5, 1, "cc", 0x1E);
    write_text(grid, 1, 2, "d", 0x1E);  // the colours carry over the row break
    write_text(grid, 2, 2, "e", 0x07);
    EXPECT_EQ(render(renderer, grid, Position{3, 2}),
              "\x1b[H\x1b[0;37;40maa\x1b[93;44mbbcc\r\nd\x1b[37;40me");
}

TEST(AnsiRenderer, TheShortestMoveRetypesShownCellsWhereThatIsShorter) {
    Grid grid(20, 3);
    AnsiRenderer renderer;
    write_text(grid, 1, 1, "abcdefghijklmnopqrst", 0x07);
    write_text(grid, 1, 2, "ABCDEFGHIJKLMNOPQRST", 0x17);
    render(renderer, grid, Position{1, 3});
    const struct {
        int column, row;  // the cell written anew (row 1 in capitals, row 2 in small letters)
        std::uint8_t attribute;
        Position cursor;  // where the cursor goes after it
        const char* expected;
    } cases[] = {
        // From the cursor's place at (1, 3): up by position.
        {3, 1, 0x07, {4, 1}, "\x1b[1;3H\x1b[40mC"},
        // Two cells on, in the colours set: typed again ("de"), shorter than a move.
        {6, 1, 0x07, {7, 1}, "deF"},
        // Four cells on: the move is shorter.
        {11, 1, 0x07, {12, 1}, "\x1b[4CK"},
        {3, 2, 0x17, {4, 2}, "\n\x1b[9D\x1b[44mc"},
        {5, 2, 0x07, {6, 2}, "D\x1b[40me"},
        // Cells shown in other colours than the ones set are not typed again.
        {8, 2, 0x07, {9, 2}, "\x1b[2Ch"},
    };
    for (const auto& c : cases) {
        const char character = static_cast<char>((c.row == 1 ? 'A' : 'a') + c.column - 1);
        write_text(grid, c.column, c.row, std::string(1, character), c.attribute);
        EXPECT_EQ(render(renderer, grid, c.cursor), c.expected) << "column " << c.column << " row " << c.row;
    }
}

TEST(AnsiRenderer, AfterForgettingEveryCellIsDrawnFromUnknownCursorAndColours) {
    Grid grid(3, 2);
    AnsiRenderer renderer;
    write_text(grid, 1, 1, "ab", 0x17);
    EXPECT_EQ(render(renderer, grid, Position{3, 1}), "\x1b[H\x1b[0;37;44mab");
    renderer.forget_shown();
    // The cells never written too: what the terminal shows is not known anywhere.
    EXPECT_EQ(render(renderer, grid, Position{3, 1}),
              "\x1b[H\x1b[0;37;44mab\x1b[40m \r\n   \x1b[1;3H");
    EXPECT_EQ(render(renderer, grid, Position{3, 1}), "") << "known again";
}

// A terminal made smaller than the screen: only the cells inside it, the
// last column's glyph without a wrap after it, the cursor kept inside.
TEST(AnsiRenderer, ClippedToASmallerTerminalDrawsOnlyWhatFits) {
    Grid grid(4, 3);
    AnsiRenderer renderer;
    write_text(grid, 1, 1, "abcd", 0x07);
    write_text(grid, 1, 2, "efgh", 0x07);
    render(renderer, grid, Position{4, 3});
    renderer.forget_shown();
    renderer.clip_to(2, 1);
    EXPECT_EQ(render(renderer, grid, Position{4, 3}), "\x1b[H\x1b[0;37;40mab\r\x1b[C");
    write_text(grid, 1, 3, "i", 0x07);
    EXPECT_EQ(render(renderer, grid, Position{1, 3}), "\r") << "the cursor at the last row that fits";
    renderer.forget_shown();
    renderer.clip_to(4, 3);
    EXPECT_EQ(render(renderer, grid, Position{2, 3}),
              "\x1b[H\x1b[0;37;40mabcd\r\nefgh\r\ni   \r\x1b[C");
}

TEST(AnsiRenderer, EveryCodeShowsItsPcGlyphControlCodesIncluded) {
    const std::string codes{'\0', '\x01', '\x07', '\x08', '\x09', '\x0A', '\x0D', '\x1B',
                            '\x7F', '\x80', '\xB0', '\xDB', '\xFB', '\xFF'};
    Grid grid(static_cast<int>(codes.size()) + 1, 1);
    AnsiRenderer renderer;
    write_text(grid, 1, 1, codes, 0x07);
    EXPECT_EQ(render(renderer, grid, Position{static_cast<int>(codes.size()) + 1, 1}),
              "\x1b[H\x1b[0;37;40m ☺•◘○◙♪←⌂А░█√\u00A0");
}

}  // namespace
