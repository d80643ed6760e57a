#include "programs/weekday/text_output.h"

#include <cstddef>
#include <cstdint>

#include "terminal/control_bytes.h"
#include "terminal/cp866.h"
#include "terminal/handles.h"

using terminal::operator""_cp;

namespace {

constexpr std::size_t block_size = 512;

class StandardOutput {
public:
    StandardOutput()
        : device_(terminal::is_character_device(terminal::standard_output)),
          utf8_(terminal::is_terminal(terminal::standard_output)) {
        // Write results are never looked at: a reader that has gone or a
        // full file just loses the text, the program still ends on its key.
        terminal::ignore_write_failure_signals();
    }

    // The rest, when the program ends.
    ~StandardOutput() { write_out(); }

    // Buffers the text; write_out_for_device ends the write.
    void put(terminal::TextView text) {
        for (std::size_t i = 0; i < text.length; ++i) {
            if (text.bytes[i] == terminal::line_feed) append(terminal::carriage_return);
            append(text.bytes[i]);
        }
    }

    void write_out_for_device() {
        if (device_) write_out();
    }

private:
    void append(std::uint8_t byte) {
        buffer_[count_++] = byte;
        if (count_ == block_size) write_out();
    }

    void write_out() {
        if (count_ == 0) return;
        const void* bytes = buffer_;
        std::size_t count = count_;
        char converted[3 * block_size];
        if (utf8_) {
            count = terminal::cp866_to_utf8(buffer_, count, converted);
            bytes = converted;
        }
        count_ = 0;
        terminal::write_all(terminal::standard_output, bytes, count);
    }

    std::uint8_t buffer_[block_size]{};
    std::size_t count_ = 0;
    bool device_;
    bool utf8_;
};

StandardOutput standard_output;

}  // namespace

// The text and its line end go out in one write.
void put_line(terminal::TextView text) {
    standard_output.put(text);
    standard_output.put("\n"_cp);
    standard_output.write_out_for_device();
}

void put_text(terminal::TextView text) {
    standard_output.put(text);
    standard_output.write_out_for_device();
}

void write_out_device_output() { standard_output.write_out_for_device(); }
