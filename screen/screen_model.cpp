/*
 * Turns output bytes and window operations into changes of the grid and the cursor, and hands both
 * to the display. The cursor is kept in screen coordinates and stays inside the window: each
 * operation that moves it either checks the target or stops at an edge. A run of bytes goes
 * through put, which may go on to line_feed and scroll_window_up. Writing and reading a key both
 * finish with check_break, which does not return once a break is pending.
 */
#include "screen/screen_model.h"

#include <algorithm>
#include <optional>

#include "console/ending.h"
#include "screen/attribute.h"
#include "terminal/control_bytes.h"

namespace screen::detail {
namespace {

constexpr std::uint8_t blank = ' ';

// The state's fields are bytes; a display larger than that shows the part that fits.
std::uint8_t byte_size(int cells, int otherwise) {
    // The fallback comes before the clamp: 0 columns give 80, while 300 give 255.
    if (cells <= 0) cells = otherwise;
    return static_cast<std::uint8_t>(std::clamp(cells, 1, 255));
}

}  // namespace

ScreenModel::ScreenModel(Display& display)
    : display_(display), grid_(byte_size(display.columns(), 80), byte_size(display.rows(), 25)) {
    // Taken from the grid, not the display, so the window can never reach past the cells that
    // exist.
    state_.screen_width = static_cast<std::uint8_t>(grid_.columns());
    state_.screen_height = static_cast<std::uint8_t>(grid_.rows());
    state_.window_left = 1;
    state_.window_top = 1;
    state_.window_right = state_.screen_width;
    state_.window_bottom = state_.screen_height;
    // A start attribute of 0x87 becomes 0x07, and set_background leaves the blink bit clear.
    state_.text_attr = without_blink(display.start_attribute());
    state_.break_pending = false;
    const Position start = display.start_cursor();
    cursor_.column = std::clamp(start.column, 1, grid_.columns());
    cursor_.row = std::clamp(start.row, 1, grid_.rows());
}

void ScreenModel::set_background(std::uint8_t colour) {
    state_.text_attr = with_background(state_.text_attr, colour);
}

void ScreenModel::set_window(std::uint8_t left, std::uint8_t top, std::uint8_t right,
                             std::uint8_t bottom) {
    // With the row test below, this leaves a window of at least one cell; left equal to right
    // passes.
    if (left < 1 || left > right || right > state_.screen_width) return;
    if (top < 1 || top > bottom || bottom > state_.screen_height) return;
    state_.window_left = left;
    state_.window_top = top;
    state_.window_right = right;
    state_.window_bottom = bottom;
    cursor_ = {left, top};
    changed();
}

void ScreenModel::clear_window() {
    const Cell cleared{blank, state_.text_attr};
    for (int row = state_.window_top; row <= state_.window_bottom; ++row)
        for (int column = state_.window_left; column <= state_.window_right; ++column)
            grid_.set(column, row, cleared);
    cursor_ = {state_.window_left, state_.window_top};
    changed();
}

void ScreenModel::go_to(std::uint8_t column, std::uint8_t row) {
    // In a window over columns 11 to 20, column 10 lands on 11 + 10 - 1 = 20, and 11 is ignored.
    if (column < 1 || column > state_.window_right - state_.window_left + 1) return;
    if (row < 1 || row > state_.window_bottom - state_.window_top + 1) return;
    cursor_ = {state_.window_left + column - 1, state_.window_top + row - 1};
    changed();
}

void ScreenModel::write(const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) put(bytes[i]);
    // One notice covers the whole run, not each byte.
    changed();
    check_break();
}

void ScreenModel::put(std::uint8_t byte) {
    switch (byte) {
        case terminal::bell:
            display_.bell();
            return;
        case terminal::backspace:
            // Only moves, erasing nothing, and stops at the window's left edge without going up a
            // row.
            if (cursor_.column > state_.window_left) --cursor_.column;
            return;
        case terminal::carriage_return:
            cursor_.column = state_.window_left;
            return;
        case terminal::line_feed:
            line_feed();
            return;
        default:
            grid_.set(cursor_.column, cursor_.row, Cell{byte, state_.text_attr});
            // Wraps at once, not at the next glyph: with the right edge at 80, drawing there makes
            // the column 81, so the cursor goes to the next row, and in the bottom row the window
            // scrolls.
            if (++cursor_.column > state_.window_right) {
                cursor_.column = state_.window_left;
                line_feed();
            }
    }
}

void ScreenModel::line_feed() {
    if (cursor_.row < state_.window_bottom)
        ++cursor_.row;
    else
        scroll_window_up();
}

void ScreenModel::scroll_window_up() {
    // Only cells whose contents change are touched: the display redraws less.
    const auto move = [this](int column, int row, Cell cell) {
        if (grid_.at(column, row) != cell) grid_.set(column, row, cell);
    };
    // From the top down, so that row + 1 is still unchanged when it is read. A window of one row
    // skips this loop and is only blanked below.
    for (int row = state_.window_top; row < state_.window_bottom; ++row)
        for (int column = state_.window_left; column <= state_.window_right; ++column)
            move(column, row, grid_.at(column, row + 1));
    for (int column = state_.window_left; column <= state_.window_right; ++column)
        move(column, state_.window_bottom, Cell{blank, state_.text_attr});
}

void ScreenModel::changed() { display_.changed(grid_, cursor_); }

void ScreenModel::show_all() { display_.show(grid_, cursor_); }

std::uint8_t ScreenModel::read_key() {
    std::uint8_t code;
    // The second half of an extended key: code 0 with scan 72 returns 0 first, then 72 here
    // without asking the display.
    if (scan_pending_) {
        scan_pending_ = false;
        code = pending_scan_;
    } else {
        // What a person sees while waiting is everything written so far.
        show_all();
        // Ctrl-Break in place of a key is acted on at once: no code is returned.
        const std::optional<Key> key = display_.read_key();
        if (!key) end_by_break();
        code = key->code;
        scan_pending_ = key->code == 0;
        pending_scan_ = key->scan;
    }
    // A break noticed by now wins over the code just taken, which is then not returned.
    check_break();
    return code;
}

void ScreenModel::take_break_notice() {
    if (!break_noticed_ && display_.break_pressed()) {
        break_noticed_ = true;
        state_.break_pending = true;
    }
}

void ScreenModel::check_break() {
    take_break_notice();
    if (state_.break_pending) end_by_break();
}

void ScreenModel::end_by_break() {
    // Both flags are settled first, so that a check_break reached while the program ends does not
    // start a second ending.
    break_noticed_ = true;
    state_.break_pending = false;
    display_.discard_keys();
    static constexpr std::uint8_t interrupted[] = {'^', 'C', terminal::carriage_return,
                                                   terminal::line_feed};
    // Uses put because write would call check_break; show_all then shows the text.
    for (const std::uint8_t byte : interrupted) put(byte);
    show_all();
    console::end_interrupted();
}

}  // namespace screen::detail
