// Any bytes typed on a terminal, as UTF-8 to code page 866: the decoder
// gives what a decoder written again after the Unicode standard's table of
// well-formed sequences gives (each maximal invalid subpart one '?'),
// however the reads split the bytes; and code page 866 text sent to the
// terminal as UTF-8 comes back unchanged.
#include <cstdint>
#include <vector>

#include "fuzz/require.h"
#include "terminal/cp866.h"

namespace {

struct Range {
    std::uint8_t lowest, highest;
};

// Table 3-7 of the Unicode standard: a lead byte's sequence length and the
// range of its second byte (every later one is 80 to BF); length 0: no lead.
int sequence_length(std::uint8_t lead, Range& second) {
    second = {0x80, 0xBF};
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead == 0xE0) second = {0xA0, 0xBF};
    if (lead == 0xED) second = {0x80, 0x9F};
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead == 0xF0) second = {0x90, 0xBF};
    if (lead == 0xF4) second = {0x80, 0x8F};
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

std::vector<std::uint8_t> expected_bytes(const std::uint8_t* in, std::size_t count) {
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    while (i < count) {
        const std::uint8_t lead = in[i];
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        Range next{};
        const int length = sequence_length(lead, next);
        int taken = 1;
        char32_t code_point = lead & (0xFF >> (length + 1));
        while (length > 0 && taken < length && i + taken < count && in[i + taken] >= next.lowest &&
               in[i + taken] <= next.highest) {
            code_point = code_point << 6 | (in[i + taken] & 0x3F);
            ++taken;
            next = {0x80, 0xBF};
        }
        out.push_back(taken == length ? terminal::cp866_from_code_point(code_point) : '?');
        i += static_cast<std::size_t>(taken);
    }
    return out;
}

// Decoded in reads whose lengths the bytes themselves give (1 to 7 bytes,
// or the rest at once).
std::vector<std::uint8_t> decoded_in_reads(const std::uint8_t* in, std::size_t count, std::size_t salt) {
    terminal::Utf8Decoder decoder;
    std::vector<std::uint8_t> out(count + 1);
    std::size_t written = 0;
    for (std::size_t at = 0; at < count;) {
        const std::size_t step = 1 + (in[at] + salt) % 8;
        const std::size_t read = step == 8 || at + step > count ? count - at : step;
        const std::size_t given = decoder.decode(reinterpret_cast<const char*>(in + at), read, out.data() + written);
        require(given <= read + 1);
        written += given;
        require(written <= count);
        at += read;
    }
    written += decoder.finish(out.data() + written);
    require(!decoder.midway());
    out.resize(written);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> expected = expected_bytes(data, size);
    for (std::size_t salt = 0; salt < 3; ++salt) require(decoded_in_reads(data, size, salt) == expected);

    // The same bytes as code page 866 text, out to the terminal and typed back.
    std::vector<char> utf8(3 * size + 1);
    const std::size_t length = terminal::cp866_to_utf8(data, size, utf8.data());
    require(length <= 3 * size);
    const auto* sent = reinterpret_cast<const std::uint8_t*>(utf8.data());
    require(decoded_in_reads(sent, length, 0) == std::vector<std::uint8_t>(data, data + size));
    return 0;
}
