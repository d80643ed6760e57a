// The code page 866 table and the terminal's UTF-8.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "terminal/cp866.h"

namespace {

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
    EXPECT_EQ(decoder.decode(text.data(), 1, out), 0u);
    ASSERT_EQ(decoder.decode(text.data() + 1, 2, out), 2u);
    EXPECT_EQ(out[0], 0xEF);
    EXPECT_EQ(out[1], 'x');
}

TEST(Cp866, UnknownAndMalformedBecomeQuestionMarks) {
    terminal::Utf8Decoder decoder;
    const std::string text = "€\xFF" "a\xD0" "b";
    std::uint8_t out[8];
    const std::size_t count = decoder.decode(text.data(), text.size(), out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), count), "??a?b");
}

}  // namespace
