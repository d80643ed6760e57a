// What the renderer sends, played on a small terminal that knows only what
// the renderer may count on: after random changes, and after forgetting, the
// terminal shows every cell of the grid and its cursor. The terminal is
// strict: a glyph in colours not set, a relative move from an unknown place
// or from the row end that waits to wrap, and any sequence it does not know
// fail the test.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "screen/ansi_renderer.h"
#include "terminal/cp866.h"

namespace {

using screen::Cell;
using screen::Grid;
using screen::Position;

// PC colour of each ANSI colour 0 to 7.
constexpr int pc_colour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// play changes the cells, the cursor and the colours from the bytes alone; expect_shows then
// compares them with the grid. An empty at_ or attribute_ means not known, and the bytes have to
// set it before anything relies on it.
class StrictTerminal {
public:
    // The cells start with glyph 0 and attribute 0, and the cursor and colours as unknown, so the
    // first bytes must set both.
    StrictTerminal(int columns, int rows)
        : columns_(columns), rows_(rows), glyphs_(static_cast<std::size_t>(columns * rows)),
          attributes_(glyphs_.size()) {}

    // Nothing known any more: as after a resize, the cursor and colours are lost and the cells garbled.
    void scramble() {
        // waits_to_wrap_ can stay as it is: with at_ empty only an H sets a place again, and H
        // clears the flag.
        at_.reset();
        attribute_.reset();
        // The test below never writes a '#', so a cell that is not drawn again cannot match by
        // chance.
        for (auto& glyph : glyphs_) glyph = U'#';
    }

    void play(const std::string& bytes) {
        // Each branch moves i past what it has read, by one byte or by a whole sequence or glyph.
        for (std::size_t i = 0; i < bytes.size();) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte == 0x1b) {
                i = control_sequence(bytes, i);
            } else if (byte == '\r') {
                // Allowed while the cursor waits to wrap, since the row is still sure then and
                // column 1 is the same either way.
                ASSERT_TRUE(at_) << "carriage return from an unknown place";
                at_->column = 1;
                waits_to_wrap_ = false;
                ++i;
            } else if (byte == '\n') {
                // The column stays as it is: a line feed here does not imply a carriage return.
                ASSERT_TRUE(at_ && !waits_to_wrap_) << "line feed from an unknown column";
                ASSERT_LT(at_->row, rows_) << "a line feed that scrolls";
                ++at_->row;
                ++i;
            } else if (byte == '\b') {
                ASSERT_TRUE(at_ && !waits_to_wrap_ && at_->column > 1) << "backspace from an unknown place";
                --at_->column;
                ++i;
            } else {
                // Other control bytes come here too and are stored as glyphs, so a stray one shows
                // up as a wrong cell.
                i = glyph(bytes, i);
            }
            // A failed ASSERT in final_byte or colours returns only from that function, so the
            // loop has to stop itself.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }

    void expect_shows(const Grid& grid, Position cursor) const {
        for (int row = 1; row <= rows_; ++row)
            for (int column = 1; column <= columns_; ++column) {
                const std::size_t i = index({column, row});
                const Cell cell = grid.at(column, row);
                EXPECT_EQ(glyphs_[i], terminal::cp866_glyph[cell.character]) << column << ',' << row;
                EXPECT_EQ(attributes_[i], cell.attribute) << column << ',' << row;
            }
        // Fatal because at_ is read next. It also holds for a cursor wanted in the last column:
        // after a glyph there the renderer still has to move, for example by a carriage return and
        // 11 to the right in 12 columns.
        ASSERT_TRUE(at_ && !waits_to_wrap_) << "the cursor's place is not sure";
        EXPECT_EQ(at_->column, cursor.column);
        EXPECT_EQ(at_->row, cursor.row);
    }

private:
    // Places count from 1, cells from 0, row by row: with 12 columns, (12, 5) is cell 4 * 12 + 11
    // = 59.
    std::size_t index(Position at) const {
        return static_cast<std::size_t>((at.row - 1) * columns_ + at.column - 1);
    }

    // Takes i at the escape byte and returns the index after the final byte. Anything but a digit
    // or a semicolon ends the sequence.
    std::size_t control_sequence(const std::string& bytes, std::size_t i) {
        EXPECT_EQ(bytes.at(i + 1), '[');
        // One parameter is there from the start for the digits to add to: "5;7" builds 5, then a
        // new 0 that becomes 7.
        std::vector<int> parameters{0};
        bool any = false;
        for (i += 2; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c >= '0' && c <= '9') {
                parameters.back() = parameters.back() * 10 + (c - '0');
                any = true;
            } else if (c == ';') {
                parameters.push_back(0);
            } else {
                final_byte(c, parameters, any);
                return i + 1;
            }
        }
        ADD_FAILURE() << "a sequence cut short";
        return i;
    }

    void final_byte(char c, const std::vector<int>& parameters, bool any) {
        const int first = any ? parameters[0] : 0;
        switch (c) {
            case 'H':
                // The sequence has the row first, Position the column: "5;7H" is column 7, row 5.
                // A missing number counts as 1. A place outside the screen fails below instead of
                // being moved to the edge.
                at_ = Position{parameters.size() > 1 ? parameters[1] : 1, first == 0 ? 1 : first};
                waits_to_wrap_ = false;
                ASSERT_GE(at_->column, 1);
                ASSERT_LE(at_->column, columns_);
                ASSERT_LE(at_->row, rows_);
                return;
            case 'C':
            case 'D': {
                ASSERT_TRUE(at_ && !waits_to_wrap_) << "a relative move from an unknown place";
                const int distance = first == 0 ? 1 : first;
                // Moves are not stopped at the edges: 4 to the right from column 10 of 12 gives 14
                // and fails.
                at_->column += c == 'C' ? distance : -distance;
                ASSERT_GE(at_->column, 1);
                ASSERT_LE(at_->column, columns_);
                return;
            }
            case 'm':
                // The order matters, since each parameter changes what the ones before it left:
                // 0;97;44 goes from 0x07 to 0x0F to 0x1F. With no parameter at all, the starting 0
                // makes it a reset.
                for (const int parameter : parameters) colours(parameter);
                return;
            default: ADD_FAILURE() << "unknown sequence ending in " << c;
        }
    }

    void colours(int parameter) {
        if (parameter == 0) {
            attribute_ = 0x07;
            return;
        }
        ASSERT_TRUE(attribute_) << "colours changed before a reset";
        std::uint8_t& attribute = *attribute_;
        // Bit 7 is blink, bits 4 to 6 the background, bits 0 to 3 the foreground with bit 3 for
        // bright. Each mask keeps the other parts: 30 to 37 also clear bright, and 40 to 47 leave
        // blink alone.
        if (parameter == 5)
            attribute |= 0x80;
        else if (parameter == 25)
            attribute &= 0x7F;
        else if (parameter >= 30 && parameter <= 37)
            attribute = static_cast<std::uint8_t>((attribute & 0xF0) | pc_colour[parameter - 30]);
        else if (parameter >= 90 && parameter <= 97)
            attribute = static_cast<std::uint8_t>((attribute & 0xF0) | (8 + pc_colour[parameter - 90]));
        else if (parameter >= 40 && parameter <= 47)
            attribute = static_cast<std::uint8_t>((attribute & 0x8F) | (pc_colour[parameter - 40] << 4));
        else
            ADD_FAILURE() << "unknown colour " << parameter;
    }

    std::size_t glyph(const std::string& bytes, std::size_t i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The first byte of UTF-8 tells the length, and the mask below keeps its value bits. For
        // E2 96 91 the length is 3: 2, then 0x96, then 0x2591.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code_point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) code_point = (code_point << 6) | (bytes.at(i + k) & 0x3F);
        if (!at_ || waits_to_wrap_) {
            ADD_FAILURE() << "a glyph at an unknown place";
            // Even after a failure the whole glyph is skipped, so that its later bytes are not
            // read as glyphs of their own.
            return i + length;
        }
        if (!attribute_) {
            ADD_FAILURE() << "a glyph in colours not set";
            return i + length;
        }
        glyphs_[index(*at_)] = code_point;
        attributes_[index(*at_)] = *attribute_;
        // The cursor stays in the last column until a carriage return or a position; a further
        // glyph before that fails.
        if (at_->column == columns_)
            waits_to_wrap_ = true;
        else
            ++at_->column;
        return i + length;
    }

    int columns_;
    int rows_;
    std::vector<char32_t> glyphs_;
    // Must be declared after glyphs_, whose size the constructor uses for it.
    std::vector<std::uint8_t> attributes_;
    std::optional<Position> at_;
    bool waits_to_wrap_ = false;
    std::optional<std::uint8_t> attribute_;
};

TEST(AnsiRendererReplay, TheTerminalShowsTheGridAfterEverySend) {
    constexpr int columns = 12, rows = 5;
    // A fixed seed, so that a failing round comes again on the next run.
    std::mt19937 random(20261222);
    // Few characters and colours, so that runs, repeats and equal cells are common.
    const std::uint8_t characters[] = {' ', 'a', 'b', 0, 0xB0, 0xDB, 0xFF};
    // Some pairs differ in one part only, 0x07 and 0x17 in the background, 0x07 and 0x87 in blink,
    // which tries the short colour sequences.
    const std::uint8_t attributes[] = {0x07, 0x17, 0x1E, 0x87, 0x30};
    // Gives 0 to count - 1, so count must be above 0. The remainder is the same with every
    // standard library, which a distribution would not promise.
    const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };

    Grid grid(columns, rows);
    // One renderer and one terminal serve all rounds, so a mistake about the cursor or colours in
    // one round can show in a later one.
    screen::AnsiRenderer renderer;
    StrictTerminal terminal(columns, rows);
    // Every cell written once, so the whole grid is known to both sides.
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column) grid.set(column, row, Cell{' ', 0x07});
    for (int round = 0; round < 2000; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // One round in four makes up to 59 changes, the others up to 5; with none, only the cursor
        // may move.
        const int changes = pick(4) == 0 ? pick(columns * rows) : pick(6);
        for (int n = 0; n < changes; ++n) {
            // A run along a row, or one cell anywhere.
            const Position at{1 + pick(columns), 1 + pick(rows)};
            // The run ends inside the row: from column 10 of 12 the length is 1 to 3.
            const int length = pick(3) == 0 ? 1 + pick(columns - at.column + 1) : 1;
            const Cell cell{characters[pick(std::size(characters))], attributes[pick(std::size(attributes))]};
            for (int k = 0; k < length; ++k) grid.set(at.column + k, at.row, cell);
        }
        // Both sides must forget together, or the renderer would count on a place and colours the
        // terminal no longer has.
        if (pick(40) == 0) {
            renderer.forget_shown();
            terminal.scramble();
        }
        const Position cursor{1 + pick(columns), 1 + pick(rows)};
        std::string out;
        renderer.render(grid, cursor, out);
        grid.mark_shown();
        terminal.play(out);
        if (HasFatalFailure()) return;
        terminal.expect_shows(grid, cursor);
        // Also stops on failures that are not fatal, so one wrong cell is not reported again in
        // each later round.
        if (HasFailure()) return;
    }
}

}  // namespace
