#include "programs/weekday/get_key.h"

#include <cstdint>

#include "terminal/control_bytes.h"
#include "terminal/handles.h"
#include "terminal/interrupt.h"
#include "terminal/key_decoder.h"
#include "terminal/raw_mode.h"

namespace {

// The bytes of one key press arrive together; a lone Esc has nothing behind it.
constexpr int rest_of_key_ms = 100;

// woken: a continue in the background ended the wait (see raw_mode.h).
enum class Read { byte, woken, ended };

Read read_byte(std::uint8_t& byte) {
    const terminal::Transfer transfer = terminal::read_bytes(terminal::standard_input, &byte, 1);
    switch (transfer.outcome) {
        case terminal::Wait::ready: break;
        case terminal::Wait::repaint_due: return Read::woken;
        // Weekday holds no interrupt key, and its read has no time limit.
        case terminal::Wait::interrupted:
        case terminal::Wait::timed_out:
        case terminal::Wait::failed: return Read::ended;
    }
    if (transfer.count != 1) return Read::ended;
    terminal::restore_typed_ahead(&byte, 1);
    return Read::byte;
}

bool rest_of_key_comes() {
    return terminal::wait_ready(terminal::standard_input, terminal::Direction::read,
                                rest_of_key_ms) == terminal::Wait::ready;
}

// The terminal key by key, Ctrl-C a key too, while one key is read; then
// as it was, also when a signal ends the program meanwhile.
class KeyPressMode {
public:
    KeyPressMode() {
        terminal::RawMode mode;
        mode.interrupt_key = terminal::InterruptKey::key;
        terminal::enter_raw_mode(terminal::standard_input, mode);
    }
    ~KeyPressMode() { terminal::leave_raw_mode(); }
    KeyPressMode(const KeyPressMode&) = delete;
    KeyPressMode& operator=(const KeyPressMode&) = delete;
};

}  // namespace

int get_key() {
    std::uint8_t byte = 0;
    if (!terminal::is_terminal(terminal::standard_input))
        return read_byte(byte) == Read::byte ? byte : terminal::end_of_file_byte;

    const KeyPressMode key_press_mode;
    // Byte by byte, so that the key takes its own bytes and no more.
    terminal::KeyDecoder decoder(terminal::erase_character());
    terminal::Key key;
    while (!decoder.take(key)) {
        // In the background until a shell brings it back; the keys typed
        // meanwhile are the shell's. Nothing is drawn here: a repaint due
        // only ends a wait.
        terminal::wait_for_foreground();
        terminal::take_repaint_due();
        if (decoder.awaiting_more() && !rest_of_key_comes()) {
            decoder.give_up_waiting();
            continue;
        }
        const Read read = read_byte(byte);
        if (read == Read::ended) return terminal::end_of_file_byte;
        if (read == Read::byte) decoder.feed(reinterpret_cast<const char*>(&byte), 1);
    }
    return key.code;
}
