// The control sequences (Esc [ ...) of the emulated terminal: the cursor's
// moves, erasing, inserting and deleting, the scrolling region, colours,
// modes and the questions it answers.
#include <algorithm>
#include <string>

#include "checker/emulated_terminal.h"

namespace checker {

namespace {

using Colour = EmulatedTerminal::Colour;

// The colour of 38 or 48 and what follows it (5;N or 2;R;G;B), moving
// `index` to its last parameter.
Colour extended_colour(const std::vector<int>& parameters, std::size_t& index) {
    // A parameter that is missing or was left empty (-1) reads as 0, and a number above 255 as
    // 255, so each part fits in a byte.
    const auto at = [&](std::size_t offset) {
        return index + offset < parameters.size() ? std::clamp(parameters[index + offset], 0, 255) : 0;
    };
    if (at(1) == 5) {
        Colour colour{Colour::Kind::indexed, static_cast<std::uint32_t>(at(2))};
        // Leaves index on the last parameter used, and the caller's loop steps past it. In
        // 38;5;196;1 index goes from 0 to 2, and the 1 is read next as a code of its own.
        index += 2;
        return colour;
    }
    if (at(1) == 2) {
        // Packs red, green and blue from the high byte down: 255;128;0 becomes 0xFF8000.
        Colour colour{Colour::Kind::direct, static_cast<std::uint32_t>(at(2) << 16 | at(3) << 8 | at(4))};
        index += 4;
        return colour;
    }
    // For an unknown form index does not move, so the parameters after it are read as separate
    // codes.
    return {};
}

}  // namespace

int EmulatedTerminal::parameter(std::size_t index, int otherwise) const {
    // Zero and an empty parameter (-1) both mean the default, so Esc[A and Esc[0A each move up by
    // one.
    return index < parameters_.size() && parameters_[index] > 0 ? parameters_[index] : otherwise;
}

void EmulatedTerminal::control_sequence(char final_byte) {
    // A first byte from '<' to '?' marks a private sequence. It is taken off here so that it does
    // not spoil the first number.
    const char marker = !sequence_.empty() && sequence_[0] >= '<' && sequence_[0] <= '?' ? sequence_[0] : 0;
    parameters_.clear();
    bool has_intermediate = false;
    // Runs one step past the end to store the last number too. An empty sequence therefore gives
    // one parameter of -1, and "5;;7" gives 5, -1, 7.
    for (std::size_t at = marker ? 1 : 0, start = at; at <= sequence_.size(); ++at) {
        if (at < sequence_.size() && sequence_[at] < 0x30) has_intermediate = true;
        if (at == sequence_.size() || sequence_[at] == ';' || sequence_[at] == ':') {
            const std::string number = sequence_.substr(start, at - start);
            // Anything but one to five digits becomes -1, so std::stoi cannot throw or overflow.
            parameters_.push_back(number.empty() || number.size() > 5 || number.find_first_not_of("0123456789") !=
                                                                             std::string::npos
                                      ? -1
                                      : std::stoi(number));
            start = at + 1;
        }
    }
    // An intermediate byte makes a different function of the same final byte, so a blank before
    // the A must not move the cursor up.
    if (has_intermediate) return;
    if (marker == '?') {
        if (final_byte == 'h' || final_byte == 'l')
            for (const int mode : parameters_) private_mode(mode, final_byte == 'h');
        return;
    }
    // Other private sequences are dropped here, or they would act as the ordinary ones below.
    if (marker) return;
    const int count = parameter(0, 1);
    const int last_row = screen_rows - 1, last_column = screen_columns - 1;
    // Up and down stop at the scrolling region's edge when inside it.
    const int highest = cursor_.row >= top_ ? top_ : 0, lowest = cursor_.row <= bottom_ ? bottom_ : last_row;
    // Carries the current pen, so cells opened by inserting or deleting take on its background.
    Glyph blank{0, cursor_.pen};
    switch (final_byte) {
        case 'A': cursor_.row = std::max(highest, cursor_.row - count); break;
        case 'B':
        case 'e': cursor_.row = std::min(lowest, cursor_.row + count); break;
        case 'C':
        case 'a': cursor_.column = std::min(last_column, cursor_.column + count); break;
        case 'D': cursor_.column = std::max(0, cursor_.column - count); break;
        case 'E': cursor_ = {std::min(lowest, cursor_.row + count), 0, cursor_.pen}; break;
        case 'F': cursor_ = {std::max(highest, cursor_.row - count), 0, cursor_.pen}; break;
        case 'G':
        // Columns and rows count from 1 in a sequence and from 0 here. The count is at least 1, so
        // the result is never negative.
        case '`': cursor_.column = std::min(last_column, count - 1); break;
        case 'd': cursor_.row = std::min(last_row, count - 1); break;
        case 'H':
        case 'f':
            // Absolute positions reach the whole screen and are not held to the scrolling region.
            cursor_.row = std::min(last_row, count - 1);
            cursor_.column = std::min(last_column, parameter(1, 1) - 1);
            break;
        case 'J': {
            // The default is 0, unlike the counts, so count cannot serve here. Modes 0 and 1 treat
            // the cursor's row in part and the loop clears the whole rows below or above it; mode
            // 2 clears everything in the loop.
            const int mode = parameter(0, 0);
            if (mode == 0) erase(cursor_.row, cursor_.column, screen_columns);
            if (mode == 1) erase(cursor_.row, 0, cursor_.column + 1);
            for (int row = 0; row < screen_rows; ++row)
                if (mode == 2 || (mode == 0 && row > cursor_.row) || (mode == 1 && row < cursor_.row))
                    erase(row, 0, screen_columns);
            break;
        }
        case 'K': {
            const int mode = parameter(0, 0);
            // The last argument is the column after the range, so mode 1 includes the cursor's own
            // cell.
            erase(cursor_.row, mode == 0 ? cursor_.column : 0, mode == 1 ? cursor_.column + 1 : screen_columns);
            break;
        }
        case 'X': erase(cursor_.row, cursor_.column, std::min(screen_columns, cursor_.column + count)); break;
        case '@':
        case 'P': {
            Glyph* row = &at(cursor_.row, 0);
            // Keeps the pointers below within the row however large the count is.
            const int moved = std::min(count, screen_columns - cursor_.column);
            if (final_byte == '@') {
                // Copies from the right end because the ranges overlap. On a row of 80 with the
                // cursor at 70 and a count of 3, cells 70 to 76 go to 73 to 79, the last three are
                // lost, and 70 to 72 become blank.
                std::copy_backward(row + cursor_.column, row + screen_columns - moved, row + screen_columns);
                std::fill(row + cursor_.column, row + cursor_.column + moved, blank);
            } else {
                std::copy(row + cursor_.column + moved, row + screen_columns, row + cursor_.column);
                std::fill(row + screen_columns - moved, row + screen_columns, blank);
            }
            break;
        }
        case 'L':
        case 'M':
            // Outside the region the sequence does nothing. Inside, only the rows from the cursor
            // to the region's bottom move: up for deleting, down for inserting.
            if (cursor_.row >= top_ && cursor_.row <= bottom_) {
                scroll(cursor_.row, bottom_, final_byte == 'M' ? count : -count);
                cursor_.column = 0;
            }
            break;
        case 'S': scroll(top_, bottom_, count); break;
        case 'T': scroll(top_, bottom_, -count); break;
        case 'm': set_colours(parameters_); break;
        case 'r':
            // The region needs at least two rows, so 5;5 is ignored. Without parameters it is the
            // whole screen again.
            if (parameter(0, 1) < parameter(1, screen_rows)) {
                top_ = parameter(0, 1) - 1;
                bottom_ = std::min(last_row, parameter(1, screen_rows) - 1);
                cursor_.row = cursor_.column = 0;
            }
            break;
        // The cursor includes its pen, so restoring it brings back the colours as well as the
        // position.
        case 's': saved_ = cursor_; break;
        case 'u': cursor_ = saved_; break;
        case 'n':
            // Answers are appended, so several questions in a row are answered in order. These
            // cases return early, as a question must leave a pending wrap alone.
            if (parameter(0, 0) == 5) answers_ += "\x1b[0n";
            if (parameter(0, 0) == 6)
                answers_ += "\x1b[" + std::to_string(cursor_.row + 1) + ";" + std::to_string(cursor_.column + 1) + "R";
            return;
        case 'c':
            if (parameter(0, 0) == 0) answers_ += "\x1b[?1;2c";  // a VT100 with advanced video
            return;
        default: return;
    }
    // After a sequence handled above, the next character goes to the cursor's present place
    // instead of wrapping first.
    waits_to_wrap_ = false;
}

void EmulatedTerminal::private_mode(int mode, bool set) {
    // Modes other than 25 and 7 have no effect.
    if (mode == 25) cursor_visible_ = set;
    if (mode == 7) wraps_ = set;
}

void EmulatedTerminal::set_colours(const std::vector<int>& parameters) {
    Pen& pen = cursor_.pen;
    // The index can also be moved by extended_colour, which takes the parameters belonging to 38
    // or 48 out of this loop.
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        // An empty parameter counts as 0, so Esc[m resets the pen. Codes 90 to 97 become colours 8
        // to 15, the bright half of the palette, and codes not listed are ignored.
        const int value = std::max(0, parameters[index]);
        const auto indexed = [](int colour) { return Colour{Colour::Kind::indexed, static_cast<std::uint32_t>(colour)}; };
        if (value == 0) pen = Pen{};
        else if (value >= 30 && value <= 37) pen.foreground = indexed(value - 30);
        else if (value >= 90 && value <= 97) pen.foreground = indexed(value - 90 + 8);
        else if (value >= 40 && value <= 47) pen.background = indexed(value - 40);
        else if (value >= 100 && value <= 107) pen.background = indexed(value - 100 + 8);
        else if (value == 39) pen.foreground = {};
        else if (value == 49) pen.background = {};
        else if (value == 38) pen.foreground = extended_colour(parameters, index);
        else if (value == 48) pen.background = extended_colour(parameters, index);
    }
}

}  // namespace checker
