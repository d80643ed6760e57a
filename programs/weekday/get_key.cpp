#include "programs/weekday/get_key.h"

#include <poll.h>

#include <cstdint>

#include "terminal/cp866.h"
#include "terminal/handles.h"
#include "terminal/interrupt.h"
#include "terminal/raw_mode.h"

namespace {

constexpr int end_of_input_key = 26;
constexpr std::uint8_t escape = 27;
constexpr int extended_key = 0;

// The bytes of one key press arrive together; a lone Esc has nothing behind it.
constexpr int rest_of_key_ms = 100;

bool read_byte(std::uint8_t& byte) {
    const terminal::Transfer transfer = terminal::read_bytes(terminal::standard_input, &byte, 1);
    return transfer.error == 0 && transfer.count == 1;
}

// The next byte of the same key press, if one comes in time.
bool read_rest_of_key(std::uint8_t& byte) {
    return terminal::wait_ready(terminal::standard_input, POLLIN, rest_of_key_ms) ==
               terminal::Wait::ready &&
           read_byte(byte);
}

// After ESC: the terminal's sequence of an extended key, or a lone Esc.
int escape_or_extended_key() {
    std::uint8_t byte = 0;
    if (!read_rest_of_key(byte)) return escape;
    if (byte == '[') {
        // ESC [ parameters final byte; the Linux console's F1 to F5 are ESC [ [ letter.
        if (!read_rest_of_key(byte)) return extended_key;
        if (byte == '[') {
            read_rest_of_key(byte);
            return extended_key;
        }
        while (!(byte >= 0x40 && byte <= 0x7E) && read_rest_of_key(byte)) {
        }
    } else if (byte == 'O') {
        read_rest_of_key(byte);  // ESC O letter
    }
    // Any other byte after ESC is Alt with that key: drained as it is.
    return extended_key;
}

// A character typed in UTF-8, as its code page 866 byte ('?' when it has none).
int typed_character(std::uint8_t lead) {
    terminal::Utf8Decoder decoder;
    // A sequence cut short gives its '?' and the byte that cut it.
    std::uint8_t codes[2] = {};
    char next = static_cast<char>(lead);
    while (decoder.decode(&next, 1, codes) == 0) {
        std::uint8_t byte = 0;
        if (!read_rest_of_key(byte)) return '?';
        next = static_cast<char>(byte);
    }
    return codes[0];
}

// The terminal key by key, Ctrl-C a key too, while one key is read; then
// as it was, also when a signal ends the program meanwhile.
class KeyPressMode {
public:
    KeyPressMode() { terminal::enter_raw_mode(terminal::standard_input, terminal::InterruptKey::key); }
    ~KeyPressMode() { terminal::leave_raw_mode(); }
    KeyPressMode(const KeyPressMode&) = delete;
    KeyPressMode& operator=(const KeyPressMode&) = delete;
};

}  // namespace

int get_key() {
    std::uint8_t byte = 0;
    if (!terminal::is_terminal(terminal::standard_input))
        return read_byte(byte) ? byte : end_of_input_key;

    const KeyPressMode key_press_mode;
    if (!read_byte(byte)) return end_of_input_key;
    if (byte == escape) return escape_or_extended_key();
    if (byte >= 0x80) return typed_character(byte);
    return byte;
}
