// The code page 866 table and the terminal's UTF-8.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "terminal/cp866.h"

namespace {

// Checks the mapping between code page 866 bytes, their glyphs and UTF-8 in both directions.
// Single bytes go through cp866_to_utf8, and those of the upper half come back through a
// Utf8Decoder. The decoder keeps the start of an unfinished character between decode calls, so
// malformed inputs are run as decode followed by finish, which turns a leftover start into '?'.
// Each check makes its own decoder, so no pending bytes carry over from one input to the next.
std::string to_utf8(std::uint8_t byte) {
    char out[4];
    return std::string(out, terminal::cp866_to_utf8(&byte, 1, out));
}

TEST(Cp866, ScreenGlyphsOfControlCodesAndSigns) {
    EXPECT_EQ(terminal::cp866_glyph[0x00], U' ');
    EXPECT_EQ(terminal::cp866_glyph[0x01], U'☺');
    EXPECT_EQ(terminal::cp866_glyph[0x7F], U'⌂');
    EXPECT_EQ(terminal::cp866_glyph[0x80], U'А');
    EXPECT_EQ(terminal::cp866_glyph[0xC8], U'╚');
    EXPECT_EQ(terminal::cp866_glyph[0xFB], U'√');
    EXPECT_EQ(terminal::cp866_glyph[0xFF], U'\u00A0');
}

TEST(Cp866, TerminalOutputKeepsControlBytesAndEncodesTheRest) {
    EXPECT_EQ(to_utf8(7), "\x07");
    EXPECT_EQ(to_utf8(13), "\r");
    EXPECT_EQ(to_utf8('~'), "~");
    EXPECT_EQ(to_utf8(0xA0), "а");
    EXPECT_EQ(to_utf8(0xF0), "Ё");
}

TEST(Cp866, EveryUpperByteComesBackFromItsUtf8) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
    // loop.
    for (int byte = 128; byte < 256; ++byte) {
        const std::string utf8 = to_utf8(static_cast<std::uint8_t>(byte));
        terminal::Utf8Decoder decoder;
        std::uint8_t back[4];
        ASSERT_EQ(decoder.decode(utf8.data(), utf8.size(), back), 1u) << byte;
        EXPECT_EQ(back[0], byte);
    }
}

TEST(Cp866, DecoderFinishesACharacterSplitBetweenReads) {
    terminal::Utf8Decoder decoder;
    const std::string text = "яx";
    std::uint8_t out[4];
    // я is D1 8F: D1 alone gives no output, then 8F completes it as 0xEF and x follows.
    EXPECT_EQ(decoder.decode(text.data(), 1, out), 0u);
    ASSERT_EQ(decoder.decode(text.data() + 1, 2, out), 2u);
    EXPECT_EQ(out[0], 0xEF);
    EXPECT_EQ(out[1], 'x');
}

std::string decoded(const std::string& bytes) {
    terminal::Utf8Decoder decoder;
    std::string out(bytes.size() + 1, '\0');
    auto* into = reinterpret_cast<std::uint8_t*>(out.data());
    std::size_t count = decoder.decode(bytes.data(), bytes.size(), into);
    count += decoder.finish(into + count);
    out.resize(count);
    return out;
}

TEST(Cp866, UnknownAndMalformedBecomeQuestionMarks) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // In the first case € is a valid character with no code page 866 byte, so its three bytes give
    // one '?'. FF gives another, and D0, cut short by b, a third, while b itself is kept.
    const Case cases[] = {
        {"€\xFF" "a\xD0" "b", "??a?b"},
        // Unicode's own examples of one '?' for each maximal invalid subpart:
        // non-shortest forms, surrogates, other ill-formed and truncated sequences.
        {"\xC0\xAF\xE0\x80\xBF\xF0\x81\x82\x41", "????????A"},
        {"\xED\xA0\x80\xED\xBF\xBF\xED\xAF\x41", "????????A"},
        {"\xF4\x91\x92\x93\xFF\x41\x80\xBF\x42", "?????A??B"},
        {"\xE1\x80\xE2\xF0\x91\x92\xF1\xBF\x41", "????A"},
        {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64", "a???b?c??d"},
        // Overlong forms of digits and control bytes stay unknown.
        {"\xC0\xB1\xC0\xB2", "????"},
        {"\xC0\x8D\xC0\x9A\xC0\x80\xE0\x80\x8D", "?????????"},
        // The last of each length, and a character cut short by the end.
        {"\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF\xF0\x90\x80", "????"},
    };
    for (const Case& c : cases) EXPECT_EQ(decoded(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

}  // namespace
