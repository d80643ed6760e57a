#include "programs/weekday/text_input.h"

#include <cstddef>
#include <cstdint>

#include "programs/weekday/text_output.h"
#include "terminal/control_bytes.h"
#include "terminal/cp866.h"
#include "terminal/handles.h"

namespace {

constexpr std::size_t buffer_size = 512;

class StandardInput {
public:
    StandardInput()
        : device_(terminal::is_character_device(terminal::standard_input)),
          utf8_(terminal::is_terminal(terminal::standard_input)) {}

    int peek() {
        if (position_ == count_) refill();
        return position_ < count_ ? buffer_[position_] : end_of_input;
    }

    void take() { ++position_; }

private:
    // From a terminal one read is one line, echoed and edited by the system.
    void refill() {
        position_ = 0;
        count_ = 0;
        if (device_) write_out_device_output();
        while (count_ == 0 && !ended_) {
            // A character left unfinished by the last read may give one
            // byte more than this read brings: room is kept for it.
            std::uint8_t raw[buffer_size];
            const terminal::Transfer transfer = terminal::read_bytes(
                terminal::standard_input, raw, utf8_ ? buffer_size - 1 : buffer_size);
            switch (transfer.outcome) {
                case terminal::Wait::ready: break;
                // A failed read is one more end of input: its result is not
                // looked at. Nothing else ends a read without a time limit
                // when no interrupt key is held and no screen draws.
                case terminal::Wait::failed:
                case terminal::Wait::interrupted:
                case terminal::Wait::timed_out:
                case terminal::Wait::repaint_due: return;
            }
            // The end stays: a terminal gives one 0-byte read for one Ctrl-D.
            if (transfer.count == 0) {
                // A character cut short by the end gives its '?' first.
                std::uint8_t cut;
                keep(&cut, decoder_.finish(&cut));
                ended_ = true;
                return;
            }
            if (utf8_) {
                std::uint8_t decoded[buffer_size];
                keep(decoded, decoder_.decode(reinterpret_cast<const char*>(raw), transfer.count,
                                              decoded));
            } else {
                keep(raw, transfer.count);
            }
        }
    }

    void keep(const std::uint8_t* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (bytes[i] == terminal::end_of_file_byte) {
                ended_ = true;
                return;
            }
            if (bytes[i] != terminal::carriage_return) buffer_[count_++] = bytes[i];
        }
    }

    std::uint8_t buffer_[buffer_size]{};
    std::size_t position_ = 0;
    std::size_t count_ = 0;
    bool ended_ = false;  // a Ctrl-Z or a read of 0 bytes came
    bool device_;
    bool utf8_;
    terminal::Utf8Decoder decoder_;
};

StandardInput standard_input;

}  // namespace

int peek_input() { return standard_input.peek(); }

void take_input() { standard_input.take(); }
