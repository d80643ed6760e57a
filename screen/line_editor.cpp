#include "screen/line_editor.h"

#include <algorithm>

#include "terminal/control_bytes.h"

namespace screen::detail {
namespace {

// The console's 128-byte buffer less the CR LF.
constexpr std::size_t longest_line = 126;

constexpr std::uint8_t enter = terminal::carriage_return;
using terminal::backspace;
constexpr std::uint8_t ctrl_s = 19;
using terminal::escape;
constexpr std::uint8_t ctrl_a = 1;
constexpr std::uint8_t ctrl_d = 4;
constexpr std::uint8_t ctrl_f = 6;

class LineEditor {
public:
    LineEditor(ScreenModel& model, std::uint8_t* buffer, std::size_t capacity, std::size_t consumed)
        : model_(model),
          buffer_(buffer),
          max_length_(std::min(capacity - 2, longest_line)),
          consumed_(consumed) {}

    std::size_t run() {
        for (;;) {
            model_.drop_pending_scan();
            const std::uint8_t key = model_.read_key();
            if (key == enter) return finish();
            edit(key);
            // One key's echo is one screen write.
            if (echo_length_ > 0) model_.write(echo_, echo_length_);
            echo_length_ = 0;
        }
    }

private:
    void edit(std::uint8_t key) {
        switch (key) {
            case backspace:
            case ctrl_s:
                erase_one();
                return;
            case escape:
            case ctrl_a:
                while (length_ > 0) erase_one();
                return;
            case ctrl_d:
                recall_one();
                return;
            case ctrl_f:
                while (recall_one()) {
                }
                return;
            default:
                // Ctrl-Z and the other control keys, and extended keys (0), do nothing.
                if (key >= 32 && length_ < max_length_) append(key);
        }
    }

    void append(std::uint8_t character) {
        buffer_[length_++] = character;
        greatest_length_ = std::max(greatest_length_, length_);
        echo(character);
    }

    void erase_one() {
        if (length_ == 0) return;
        --length_;
        echo(backspace);
        echo(' ');
        echo(backspace);
    }

    // The byte of the previous line where the new one ends, while it lies
    // below what the console had taken or the new line had reached.
    bool recall_one() {
        const std::size_t limit = std::max(consumed_, greatest_length_);
        if (length_ >= max_length_ || length_ >= limit || buffer_[length_] < 32) return false;
        append(buffer_[length_]);
        return true;
    }

    std::size_t finish() {
        buffer_[length_++] = terminal::carriage_return;
        buffer_[length_++] = terminal::line_feed;
        model_.write(buffer_ + length_ - 2, 2);
        return length_;
    }

    void echo(std::uint8_t byte) { echo_[echo_length_++] = byte; }

    ScreenModel& model_;
    std::uint8_t* buffer_;
    const std::size_t max_length_;
    const std::size_t consumed_;
    std::size_t length_ = 0;
    std::size_t greatest_length_ = 0;
    // Esc on a full line echoes three bytes for each of its characters.
    std::uint8_t echo_[3 * longest_line];
    std::size_t echo_length_ = 0;
};

}  // namespace

std::size_t edit_line(ScreenModel& model, std::uint8_t* buffer, std::size_t capacity,
                      std::size_t consumed) {
    return LineEditor(model, buffer, capacity, consumed).run();
}

}  // namespace screen::detail
