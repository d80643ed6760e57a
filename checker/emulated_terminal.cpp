/*
 * Turns a program's output bytes into a grid of coloured cells. feed hands each byte to take,
 * which by state_ treats it as text, as part of an escape or control sequence, or as a string's
 * byte to drop; print, line_feed, scroll and erase then change cells_ at cursor_. The state and a
 * half-read character stay in members between calls, so the output may be cut at any byte between
 * two feeds. screen copies the grid out and changes nothing.
 */
#include "checker/emulated_terminal.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "terminal/control_bytes.h"
#include "terminal/cp866.h"

namespace checker {

namespace {

constexpr int tab_width = 8;
constexpr char32_t replacement_character = 0xFFFD;
constexpr unsigned char tab = 9, vertical_tab = 11, form_feed = 12, delete_byte = 127;
// ECMA-48's string terminator after Esc, and the bytes that open a string.
constexpr char string_end = '\\';
constexpr std::string_view string_openers = "]PX^_";
// Esc and one of these: a character set chosen by the byte after.
constexpr std::string_view argument_escapes = "()*+-./#% ";

using Colour = EmulatedTerminal::Colour;

std::string colour_name(Colour colour) {
    static constexpr const char* names[16] = {
        "black",     "red",         "green",       "brown",      "blue",         "magenta",
        "cyan",      "light grey",  "dark grey",   "light red",  "light green",  "yellow",
        "light blue", "light magenta", "light cyan", "white"};
    switch (colour.kind) {
        case Colour::Kind::none: return "default";
        case Colour::Kind::indexed: return colour.value < 16 ? names[colour.value] : std::to_string(colour.value);
        case Colour::Kind::direct: break;
    }
    // Exactly "#", six digits and the closing zero: 0xFF8000 gives "#ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour.value));
    return text;
}

}  // namespace

EmulatedTerminal::EmulatedTerminal() { reset(); }

// Run by the constructor and by Esc c. It leaves state_ alone; escape has already put it back to
// text.
void EmulatedTerminal::reset() {
    cells_.assign(static_cast<std::size_t>(screen_rows * screen_columns), Glyph{});
    cursor_ = saved_ = Place{};
    waits_to_wrap_ = false;
    wraps_ = cursor_visible_ = true;
    top_ = 0;
    bottom_ = screen_rows - 1;
}

std::string EmulatedTerminal::feed(std::string_view bytes) {
    for (const char byte : bytes) take(static_cast<unsigned char>(byte));
    // Each answer is handed over once: the exchange leaves answers_ empty for the next feed.
    return std::exchange(answers_, {});
}

void EmulatedTerminal::take(unsigned char byte) {
    switch (state_) {
        case State::text: return take_text(byte);
        case State::escape: return escape(byte);
        // The byte is swallowed whatever it is, so Esc ( B draws no B.
        case State::escape_argument: state_ = State::text; return;
        case State::control:
            if (byte >= 0x40 && byte <= 0x7E) {
                state_ = State::text;
                return control_sequence(static_cast<char>(byte));
            }
            // Gathered until the final byte: for Esc [ 31 m, sequence_ is "31" when m comes. An
            // Esc instead drops the sequence, as the next '[' clears it.
            if (byte >= 0x20) sequence_ += static_cast<char>(byte);
            else if (byte == terminal::escape) state_ = State::escape;
            else control_character(byte);  // performed in the middle of a sequence, as terminals do
            return;
        case State::string:
            if (byte == terminal::bell) state_ = State::text;
            else if (byte == terminal::escape) state_ = State::string_escape;
            return;
        case State::string_escape:
            // Esc followed by another byte does not end the string.
            state_ = byte == string_end ? State::text : State::string;
            return;
    }
}

void EmulatedTerminal::take_text(unsigned char byte) {
    if (byte < 0x80) {
        if (continuation_bytes_ > 0) continuation_bytes_ = 0, print(replacement_character);
        if (byte >= 0x20 && byte != delete_byte) print(byte);
        else control_character(byte);
        return;
    }
    if (byte < 0xC0) {  // a continuation
        if (continuation_bytes_ == 0) return print(replacement_character);
        code_point_ = code_point_ << 6 | (byte & 0x3F);
        // This also drops overlong forms of ASCII: C1 81 would decode to 0x41 and is not printed.
        if (--continuation_bytes_ == 0 && code_point_ >= 0xA0) print(code_point_);  // C1 controls pass unseen
        return;
    }
    if (continuation_bytes_ > 0) continuation_bytes_ = 0, print(replacement_character);
    if (byte >= 0xF8) return print(replacement_character);  // starts no sequence
    continuation_bytes_ = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    // Keeps the lead byte's own bits: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 continuations.
    // D0 96 leaves 0x10 here, then 0x10 << 6 | 0x16 = 0x416.
    code_point_ = byte & (0x3F >> continuation_bytes_);
}

void EmulatedTerminal::control_character(unsigned char byte) {
    switch (byte) {
        // Returns before waits_to_wrap_ is cleared, so opening a sequence does not by itself lose
        // a pending wrap.
        case terminal::escape: state_ = State::escape; return;
        case terminal::carriage_return: cursor_.column = 0; break;
        case terminal::line_feed:
        case vertical_tab:
        case form_feed: line_feed(); break;
        case terminal::backspace: cursor_.column = std::max(0, cursor_.column - 1); break;
        // To the next multiple of 8: column 3 goes to 8, and 8 to 16; from 72 on it stops at the
        // last column.
        case tab: cursor_.column = std::min(screen_columns - 1, (cursor_.column / tab_width + 1) * tab_width); break;
        default: return;  // the bell and the other controls draw nothing
    }
    waits_to_wrap_ = false;
}

void EmulatedTerminal::escape(unsigned char byte) {
    // Set first, so that a byte no branch knows ends the escape with nothing done.
    state_ = State::text;
    if (byte == '[') {
        sequence_.clear();
        state_ = State::control;
    } else if (string_openers.find(static_cast<char>(byte)) != std::string_view::npos) {
        state_ = State::string;
    } else if (argument_escapes.find(static_cast<char>(byte)) != std::string_view::npos) {
        state_ = State::escape_argument;
    } else if (byte == '7') {
        // The colours are saved with the position, as both are in Place; a pending wrap is not.
        saved_ = cursor_;
    } else if (byte == '8') {
        cursor_ = saved_;
        waits_to_wrap_ = false;
    } else if (byte == 'c') {
        reset();
    } else if (byte == 'D' || byte == 'E') {
        line_feed();
        if (byte == 'E') cursor_.column = 0;
    } else if (byte == 'M') {
        // On the region's top row the text moves down and the cursor stays; elsewhere only the
        // cursor moves.
        if (cursor_.row == top_) scroll(top_, bottom_, -1);
        else cursor_.row = std::max(0, cursor_.row - 1);
        waits_to_wrap_ = false;
    }
}

void EmulatedTerminal::print(char32_t character) {
    // The wrap waits for a character to need it, so a full line followed by CR LF takes one row,
    // not two. With wraps_ off, further characters overwrite the last column.
    if (waits_to_wrap_ && wraps_) {
        cursor_.column = 0;
        line_feed();
    }
    waits_to_wrap_ = false;
    at(cursor_.row, cursor_.column) = Glyph{character, cursor_.pen};
    if (cursor_.column == screen_columns - 1) waits_to_wrap_ = true;
    else ++cursor_.column;
}

void EmulatedTerminal::line_feed() {
    // Only the region's bottom row scrolls; a cursor below the region stops at the screen's last
    // row. The column stays.
    if (cursor_.row == bottom_) scroll(top_, bottom_, 1);
    else cursor_.row = std::min(screen_rows - 1, cursor_.row + 1);
}

void EmulatedTerminal::scroll(int top, int bottom, int count) {
    const int rows = bottom - top + 1;
    // A count beyond the region's height blanks the whole region and keeps the copies inside it.
    count = std::clamp(count, -rows, rows);
    const auto row_start = [&](int row) { return cells_.begin() + row * screen_columns; };
    // The ranges overlap, so the direction matters: forwards when rows move up, backwards when
    // they move down, or rows would be overwritten before they are copied.
    if (count > 0) std::copy(row_start(top + count), row_start(bottom + 1), row_start(top));
    else std::copy_backward(row_start(top), row_start(bottom + 1 + count), row_start(bottom + 1));
    const int first_blank = count > 0 ? bottom + 1 - count : top;
    for (int row = first_blank; row < first_blank + std::abs(count); ++row) erase(row, 0, screen_columns);
}

// to_column is one past the last column erased.
void EmulatedTerminal::erase(int row, int from_column, int to_column) {
    for (int column = from_column; column < to_column; ++column) at(row, column) = Glyph{0, cursor_.pen};
}

Screen EmulatedTerminal::screen() const {
    Screen shown;
    shown.cells.reserve(cells_.size());
    for (const Glyph& glyph : cells_) {
        Cell cell;
        if (glyph.character == 0) {
            cell.text = " ";
        } else {
            char utf8[4];
            // utf8 has no closing zero; the length returned by encode_utf8 bounds the text.
            cell.text.assign(utf8, terminal::encode_utf8(glyph.character, utf8));
        }
        cell.foreground = colour_name(glyph.pen.foreground);
        cell.background = colour_name(glyph.pen.background);
        shown.cells.push_back(std::move(cell));
    }
    shown.state.cursor_visible = cursor_visible_;
    shown.state.foreground = colour_name(cursor_.pen.foreground);
    shown.state.background = colour_name(cursor_.pen.background);
    return shown;
}

}  // namespace checker
