// Start, background, windows, cursor placement and clearing.
#include <tuple>

#include "tests/screen/screen_fixture.h"

using screen::MemoryDisplay;
using screen::Position;
using screen::screen_state;

namespace {

// The attribute on the display before the start, and the text attribute expected from it.
struct StartCase {
    std::uint8_t attribute_found;
    std::uint8_t text_attr;
};

class ScreenStart : public ::testing::TestWithParam<StartCase> {};

// Blink is the top bit, so 0x87 becomes 0x07 and 0xFF becomes 0x7F, while 0x1E stays as it is. The
// test builds its own display because the usual fixture starts at (1, 1) on 80 by 25, which would
// not show that size and cursor are taken over.
TEST_P(ScreenStart, TakesTheAttributeUnderTheCursorWithoutBlink) {
    MemoryDisplay display(40, 12, Position{7, 3}, GetParam().attribute_found);
    screen::start_screen(display);
    const auto& state = screen_state();
    EXPECT_EQ(state.text_attr, GetParam().text_attr);
    EXPECT_EQ(state.screen_width, 40);
    EXPECT_EQ(state.screen_height, 12);
    EXPECT_EQ(
        std::tuple(state.window_left, state.window_top, state.window_right, state.window_bottom),
        std::tuple(1, 1, 40, 12));
    EXPECT_FALSE(state.break_pending);
    EXPECT_EQ(screen::screen_cursor(), (Position{7, 3}));
    EXPECT_EQ(display.shows(), 0) << "nothing on the screen changes";
}

INSTANTIATE_TEST_SUITE_P(Attributes, ScreenStart,
                         ::testing::Values(StartCase{0x87, 0x07}, StartCase{0x07, 0x07},
                                           StartCase{0x1E, 0x1E}, StartCase{0xFF, 0x7F}));

// The height falls back to 25 when the display reports 0 rows.
TEST(ScreenStartSize, AScreenWithoutRowsHas25) {
    MemoryDisplay display(80, 0);
    screen::start_screen(display);
    EXPECT_EQ(screen_state().screen_height, 25);
}

// The colour's low three bits become the background: 9 gives 1 and so 0x17, 255 gives 7 and so
// 0x77. The cases run on one screen without a reset, so going from 0x77 to 0x37 also shows that
// the old background is replaced, not merged.
TEST_F(ScreenTest, BackgroundTakesTheColourModEightAndKeepsTheForeground) {
    const struct {
        std::uint8_t colour;
        std::uint8_t text_attr;
    } cases[] = {{1, 0x17}, {9, 0x17}, {0, 0x07}, {7, 0x77}, {255, 0x77}, {3, 0x37},
                 {4, 0x47}, {5, 0x57}, {6, 0x67}, {12, 0x47}};
    for (const auto& c : cases) {
        screen::set_background(c.colour);
        EXPECT_EQ(screen_state().text_attr, c.text_attr) << "colour " << int(c.colour);
    }
    EXPECT_EQ(display.shows(), 0) << "nothing on the screen changes";
}

// Three reads use up two fed keys: the scan code is held back from the first read and returned by
// the second.
TEST_F(ScreenTest, AnExtendedKeyReadsAsZeroAndThenItsScanCode) {
    display.feed(screen::extended_key(72));  // the up arrow
    display.feed(screen::key_of('a'));
    EXPECT_EQ(screen::read_key(), 0);
    EXPECT_EQ(screen::read_key(), 72);
    EXPECT_EQ(screen::read_key(), 'a');
    EXPECT_EQ(display.keys_left(), 0u);
}

TEST_F(ScreenTest, AWindowThatFitsTakesTheCursorToItsCorner) {
    screen::set_window(5, 2, 60, 3);
    const auto& state = screen_state();
    EXPECT_EQ(
        std::tuple(state.window_left, state.window_top, state.window_right, state.window_bottom),
        std::tuple(5, 2, 60, 3));
    EXPECT_EQ(cursor(), (Position{5, 2}));
    // Window positions count from 1 at its corner: column 5 + 6 - 1 = 10, row 2 + 1 - 1 = 2.
    screen::go_to(6, 1);
    EXPECT_EQ(cursor(), (Position{10, 2}));
    screen::set_window(1, 1, 80, 25);
    EXPECT_EQ(cursor(), (Position{1, 1})) << "the whole screen is a window too";
}

TEST_F(ScreenTest, AWindowThatDoesNotFitIsIgnoredAsAWhole) {
    screen::set_window(4, 1, 59, 2);
    // Puts the cursor at (6, 2), away from the window's corner, so that a rejected window that
    // still moved it would be noticed.
    screen::go_to(3, 2);
    // Each entry breaks a rule: an edge of 0, left beyond right, top below bottom, or an edge past
    // column 80 or row 25.
    const struct {
        std::uint8_t left, top, right, bottom;
    } ignored[] = {{0, 1, 10, 10}, {3, 1, 2, 5},   {1, 1, 81, 25}, {1, 0, 10, 10},
                   {1, 5, 10, 4},  {1, 1, 80, 26}, {81, 1, 81, 1}};
    for (const auto& w : ignored) {
        screen::set_window(w.left, w.top, w.right, w.bottom);
        const auto& state = screen_state();
        EXPECT_EQ(std::tuple(state.window_left, state.window_top, state.window_right,
                             state.window_bottom),
                  std::tuple(4, 1, 59, 2))
            << int(w.left) << "," << int(w.top) << "," << int(w.right) << "," << int(w.bottom);
        EXPECT_EQ(cursor(), (Position{6, 2}));
    }
}

// The window is 59 - 4 + 1 = 56 columns wide and 2 rows high, so (57, 1) and (1, 3) are just one
// step outside. The cursor stays at (4, 1), where set_window put it.
TEST_F(ScreenTest, GoToOutsideTheWindowIsIgnored) {
    screen::set_window(4, 1, 59, 2);
    const struct {
        std::uint8_t column, row;
    } ignored[] = {{6, 4}, {0, 1}, {1, 0}, {57, 1}, {1, 3}};
    for (const auto& place : ignored) {
        screen::go_to(place.column, place.row);
        EXPECT_EQ(cursor(), (Position{4, 1})) << int(place.column) << "," << int(place.row);
    }
    screen::go_to(56, 2);
    EXPECT_EQ(cursor(), (Position{59, 2})) << "the window's last cell";
}

// The window covers columns 3 to 6 of rows 2 to 4. Background 2 over foreground 7 makes its blanks
// 0x27, and the "in" written before is wiped.
TEST_F(ScreenTest, ClearingFillsOnlyTheWindowWithBlanksInTheTextAttribute) {
    write("outside");
    screen::set_window(3, 2, 6, 4);
    write("in");
    screen::set_background(2);
    screen::clear_window();
    EXPECT_EQ(cursor(), (Position{3, 2}));
    for (int row = 2; row <= 4; ++row)
        for (int column = 3; column <= 6; ++column)
            EXPECT_EQ(display.cell(column, row), (screen::Cell{' ', 0x27})) << column << "," << row;
    EXPECT_EQ(shown(1, 1, 7), "outside");
    // Neighbours to the left, to the right and below keep the starting attribute, so the fill did
    // not run over these edges.
    EXPECT_EQ(display.cell(2, 2).attribute, 0x07);
    EXPECT_EQ(display.cell(7, 4).attribute, 0x07);
    EXPECT_EQ(display.cell(3, 5).attribute, 0x07);
}

}  // namespace
