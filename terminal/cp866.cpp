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

namespace {

constexpr std::uint8_t unknown = '?';
constexpr std::uint8_t continuation_lowest = 0x80, continuation_highest = 0xBF;

}  // namespace

std::size_t Utf8Decoder::decode(const char* in, std::size_t count, std::uint8_t* out) {
    std::size_t written = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto byte = static_cast<std::uint8_t>(in[i]);
        if (missing_ > 0) {
            if (byte >= lowest_ && byte <= highest_) {
                partial_ = (partial_ << 6) | (byte & 0x3F);
                lowest_ = continuation_lowest;
                highest_ = continuation_highest;
                if (--missing_ == 0) out[written++] = cp866_from_code_point(partial_);
                continue;
            }
            // A sequence cut short: its bytes so far are one unknown
            // character, and this byte is taken afresh.
            written += finish(out + written);
        }
        begin(byte, written, out);
    }
    return written;
}

std::size_t Utf8Decoder::finish(std::uint8_t* out) {
    if (missing_ == 0) return 0;
    missing_ = 0;
    lowest_ = continuation_lowest;
    highest_ = continuation_highest;
    *out = unknown;
    return 1;
}

// The well-formed leads and the second bytes they allow: C2 to DF (C0 and C1
// could only be overlong), E0 with A0 to BF (no overlong form), ED with 80 to
// 9F (no surrogate), F0 with 90 to BF (no overlong form), F4 with 80 to 8F (at
// most U+10FFFF); F5 to FF lead nothing.
void Utf8Decoder::begin(std::uint8_t lead, std::size_t& written, std::uint8_t* out) {
    if (lead < 0x80) {
        out[written++] = lead;
        return;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        partial_ = lead & 0x1F;
        missing_ = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        partial_ = lead & 0x0F;
        missing_ = 2;
        if (lead == 0xE0) lowest_ = 0xA0;
        if (lead == 0xED) highest_ = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        partial_ = lead & 0x07;
        missing_ = 3;
        if (lead == 0xF0) lowest_ = 0x90;
        if (lead == 0xF4) highest_ = 0x8F;
    } else {
        out[written++] = unknown;  // a stray continuation byte, C0, C1, F5 to FF
    }
}

}  // namespace terminal
