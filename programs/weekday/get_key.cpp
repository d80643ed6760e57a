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

bool read_byte(std::uint8_t& byte) {
    const terminal::Transfer transfer = terminal::read_bytes(terminal::standard_input, &byte, 1);
    if (transfer.error != 0 || transfer.count != 1) return false;
    terminal::restore_typed_ahead(&byte, 1);
    return true;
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
        return read_byte(byte) ? byte : terminal::end_of_file_byte;

    const KeyPressMode key_press_mode;
    // Byte by byte, so that the key takes its own bytes and no more.
    terminal::KeyDecoder decoder(terminal::erase_character());
    terminal::Key key;
    while (!decoder.take(key)) {
        if (decoder.awaiting_more() && !rest_of_key_comes()) {
            decoder.give_up_waiting();
            continue;
        }
        // In the background until a shell brings it back (see raw_mode.h);
        // the keys typed meanwhile are the shell's.
        while (!terminal::take_terminal_in_foreground())
            terminal::wait_ready(-1, terminal::Direction::read, terminal::foreground_look_ms);
        if (!read_byte(byte)) return terminal::end_of_file_byte;
        decoder.feed(reinterpret_cast<const char*>(&byte), 1);
    }
    return key.code;
}
