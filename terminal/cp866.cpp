#include "terminal/cp866.h"

namespace terminal {

std::size_t cp866_to_utf8(const std::uint8_t* in, std::size_t count, char* out) {
    std::size_t written = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (in[i] < 0x80)
            out[written++] = static_cast<char>(in[i]);
        else
            written += encode_utf8(cp866_glyph[in[i]], out + written);
    }
    return written;
}

std::size_t Utf8Decoder::decode(const char* in, std::size_t count, std::uint8_t* out) {
    std::size_t written = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto byte = static_cast<std::uint8_t>(in[i]);
        if (missing_ > 0) {
            if ((byte & 0xC0) == 0x80) {
                partial_ = (partial_ << 6) | (byte & 0x3F);
                if (--missing_ == 0) out[written++] = cp866_from_code_point(partial_);
                continue;
            }
            // A sequence cut short: its lead counts as one unknown character.
            out[written++] = '?';
            missing_ = 0;
        }
        if (byte < 0x80) {
            out[written++] = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            partial_ = byte & 0x1F;
            missing_ = 1;
        } else if ((byte & 0xF0) == 0xE0) {
            partial_ = byte & 0x0F;
            missing_ = 2;
        } else if ((byte & 0xF8) == 0xF0) {
            partial_ = byte & 0x07;
            missing_ = 3;
        } else {
            out[written++] = '?';
        }
    }
    return written;
}

}  // namespace terminal
