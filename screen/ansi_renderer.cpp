/*
 * Turns a grid of character cells into the bytes that bring a terminal up to date, appending them
 * to a string for the caller to send. Each cell to draw passes through a cursor move, a colour
 * change and a glyph, and is skipped when the terminal already shows it. The renderer keeps a
 * model of the terminal: cells shown, cursor place, current attribute. Every shortcut trusts that
 * model, so forget_shown has to be called once anything else has changed the screen.
 */
#include "screen/ansi_renderer.h"

#include <algorithm>

#include "screen/attribute.h"
#include "terminal/cp866.h"

namespace screen {
namespace {

// ANSI colour number of each PC colour 0 to 7.
constexpr int ansi_colour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Colours 8 to 15 are the bright ones, from 90 up: 4 gives 31, and 12 gives 91.
int foreground_parameter(std::uint8_t attribute) {
    const int colour = foreground_of(attribute);
    return colour < 8 ? 30 + ansi_colour[colour] : 90 + ansi_colour[colour - 8];
}

// The table has eight entries, so background_of must stay within 0 to 7; colour 1 gives 44.
int background_parameter(std::uint8_t attribute) { return 40 + ansi_colour[background_of(attribute)]; }

void add_parameter(std::string& parameters, int value) {
    if (!parameters.empty()) parameters += ';';
    parameters += std::to_string(value);
}

std::string control_sequence(const std::string& parameters, char final_byte) {
    return "\x1b[" + parameters + final_byte;
}

std::string cursor_position(Position to) {
    // A parameter left out counts as 1, which saves bytes: row 5, column 1 is ESC[5H, and the top
    // left corner just ESC[H.
    if (to.column == 1) return control_sequence(to.row == 1 ? "" : std::to_string(to.row), 'H');
    return control_sequence(std::to_string(to.row) + ';' + std::to_string(to.column), 'H');
}

// A move along the row, from a known column.
std::string along_row(int from_column, int to_column) {
    if (to_column == from_column) return "";
    if (to_column == 1) return "\r";
    const int distance = to_column > from_column ? to_column - from_column : from_column - to_column;
    if (to_column < from_column && distance == 1) return "\b";
    return control_sequence(distance == 1 ? "" : std::to_string(distance),
                            to_column > from_column ? 'C' : 'D');
}

bool same(Position a, Position b) { return a.column == b.column && a.row == b.row; }

void append_glyph(std::uint8_t character, std::string& out) {
    char glyph[4];
    // encode_utf8 fills the array and returns its length before append reads it.
    out.append(glyph, terminal::encode_utf8(terminal::cp866_glyph[character], glyph));
}

}  // namespace

std::string colour_sequence(std::uint8_t attribute, std::optional<std::uint8_t> shown) {
    std::string parameters;
    if (!shown) {
        // From a reset: whatever the terminal had before (bold, underline) goes.
        parameters = "0";
        if (blinks(attribute)) add_parameter(parameters, 5);
        add_parameter(parameters, foreground_parameter(attribute));
        add_parameter(parameters, background_parameter(attribute));
        return control_sequence(parameters, 'm');
    }
    // Without this return, equal attributes would end in ESC[m with no parameters, which resets
    // every attribute.
    if (*shown == attribute) return "";
    if (blinks(attribute) != blinks(*shown)) add_parameter(parameters, blinks(attribute) ? 5 : 25);
    if (foreground_of(attribute) != foreground_of(*shown))
        add_parameter(parameters, foreground_parameter(attribute));
    if (background_of(attribute) != background_of(*shown))
        add_parameter(parameters, background_parameter(attribute));
    return control_sequence(parameters, 'm');
}

// Absolute positioning is the fallback, replaced only by something strictly shorter. From column 5
// of row 3 to column 1 of row 4, CR LF takes 2 bytes against 4 for ESC[4H.
std::string cursor_sequence(std::optional<Position> from, Position to) {
    std::string best = cursor_position(to);
    if (!from) return best;
    if (from->row == to.row) {
        const std::string move = along_row(from->column, to.column);
        if (move.size() < best.size()) best = move;
    } else if (to.row == from->row + 1) {
        // A line feed only goes down here (no output processing) and never
        // scrolls, since the row below exists.
        const std::string move = (to.column == 1 && from->column != 1 ? "\r" : "") + std::string("\n") +
                                 (to.column == 1 ? "" : along_row(from->column, to.column));
        if (move.size() < best.size()) best = move;
    }
    return best;
}

std::string cursor_sequence_from_row_end(int row, Position to) {
    // Terminals differ on where a cursor that waits to wrap is, but a
    // carriage return takes every one of them to the row's first column.
    const std::string by_return = "\r" + cursor_sequence(Position{1, row}, to);
    const std::string by_position = cursor_position(to);
    return by_return.size() < by_position.size() ? by_return : by_position;
}

void AnsiRenderer::render(Grid& grid, Position cursor, std::string& out) {
    if (shown_.size() != static_cast<std::size_t>(grid.columns() * grid.rows())) {
        columns_ = grid.columns();
        shown_.assign(static_cast<std::size_t>(grid.columns() * grid.rows()), std::nullopt);
        // A clip the caller has already set survives a change of grid size.
        if (visible_columns_ == 0) clip_to(grid.columns(), grid.rows());
    }
    if (repaint_) {
        for (int row = 1; row <= grid.rows(); ++row)
            for (int column = 1; column <= grid.columns(); ++column)
                draw(Position{column, row}, grid.at(column, row), out);
        repaint_ = false;
    } else {
        grid.for_each_changed([&](Position here, Cell cell) { draw(here, cell, out); });
    }
    // The cursor is held inside the visible part, even when the grid is larger.
    const Position kept{std::min(cursor.column, visible_columns_), std::min(cursor.row, visible_rows_)};
    move_to(kept, out);
    at_ = kept;
    waits_to_wrap_ = false;
}

// With nothing known, the next render draws every visible cell, its first move is absolute and its
// first colour starts from a reset.
void AnsiRenderer::forget_shown() {
    shown_.assign(shown_.size(), std::nullopt);
    repaint_ = true;
    at_.reset();
    waits_to_wrap_ = false;
    attribute_.reset();
}

void AnsiRenderer::clip_to(int columns, int rows) {
    visible_columns_ = columns;
    visible_rows_ = rows;
}

void AnsiRenderer::draw(Position here, Cell cell, std::string& out) {
    std::optional<Cell>& shown = shown_[index(here)];
    // An unknown cell equals nothing, so it is drawn. A cell outside the clip is left unrecorded,
    // so it isn't later mistaken for one on screen.
    if (shown == cell || !visible(here)) return;
    // The move comes before the colour change because it may retype glyphs, which must appear in
    // the attribute still in force.
    move_to(here, out);
    out += colour_sequence(cell.attribute, attribute_);
    attribute_ = cell.attribute;
    append_glyph(cell.character, out);
    shown = cell;
    // After the last column the terminal waits to wrap: where its cursor is
    // then differs between terminals.
    at_ = here;
    waits_to_wrap_ = here.column == visible_columns_;
    if (!waits_to_wrap_) ++at_->column;
}

// Only appends bytes; the caller must then update at_ and waits_to_wrap_ itself.
void AnsiRenderer::move_to(Position to, std::string& out) const {
    if (!at_) {
        out += cursor_sequence(std::nullopt, to);
    } else if (waits_to_wrap_) {
        out += cursor_sequence_from_row_end(at_->row, to);
    } else if (!same(*at_, to)) {
        out += shorter_by_retyping(to, cursor_sequence(at_, to));
    }
}

// Passing over cells by printing them again can beat a move to the right. Two ASCII glyphs take 2
// bytes against 4 for ESC[2C, while two 3-byte glyphs take 6, so there the move stays.
std::string AnsiRenderer::shorter_by_retyping(Position to, std::string move) const {
    if (!attribute_ || to.row != at_->row || to.column < at_->column) return move;
    std::string glyphs;
    // Stops as soon as the glyphs are no shorter than the move.
    for (Position at = *at_; at.column < to.column && glyphs.size() < move.size(); ++at.column) {
        const std::optional<Cell>& shown = shown_[index(at)];
        // Retyping an unknown cell, or one in another attribute, would change what is on screen.
        if (!shown || shown->attribute != *attribute_) return move;
        append_glyph(shown->character, glyphs);
    }
    return glyphs.size() < move.size() ? glyphs : move;
}

}  // namespace screen
