// What terminals send for their keys, decoded into PC keys.
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using terminal::Key;
using terminal::KeyDecoder;

// Feeds terminal byte sequences to a KeyDecoder and compares the PC keys it queues, written as
// text. Bytes enter through feed, finished keys leave through take, and an unfinished escape
// sequence or UTF-8 character stays pending inside the decoder until more bytes arrive. When none
// will come, give_up_waiting turns the pending bytes into keys, while clear drops them together
// with the queue. Cursor position reports leave by a separate path, once the decoder has been told
// to expect one.
constexpr std::uint8_t del_erase = 127;

// Keys as "code.scan" words, for readable failures.
std::string keys_of(KeyDecoder& decoder) {
    std::string text;
    Key key;
    // take removes what it returns, so this empties the queue and a second call shows just the
    // keys decoded since.
    while (decoder.take(key)) {
        if (!text.empty()) text += ' ';
        text += std::to_string(key.code) + '.' + std::to_string(key.scan);
    }
    return text;
}

// Never calls give_up_waiting, so a sequence still pending at the end of the bytes is missing from
// the result.
std::string decode(const std::string& bytes, std::uint8_t erase = del_erase) {
    KeyDecoder decoder(erase);
    decoder.feed(bytes.data(), bytes.size());
    return keys_of(decoder);
}

struct KeyCase {
    const char* bytes;
    const char* keys;
};

TEST(KeyDecoder, SequencesBecomePcKeys) {
    // Characters carry their code and scan 0; extended keys carry code 0 and a scan code, so F5 as
    // ESC [15~ is 0.63. Alt with 1 to 9 gives scans 120 to 128, and Alt with 0 follows as 129.
    // Some literals are split because a hex escape would otherwise take in the next digit or
    // letter.
    const KeyCase cases[] = {
        {"a~", "97.0 126.0"},
        {"\r", "13.0"},
        {"\n", "10.0"},  // Ctrl-J, no Enter
        {"\x7f", "8.0"},  // the erase character
        {"\x08", "8.0"},
        {"\x13\x1a\x03\x01\x04\x06", "19.0 26.0 3.0 1.0 4.0 6.0"},
        {"\t", "9.0"},
        {"Ёя╚√", "240.0 239.0 200.0 251.0"},
        {"€", "63.0"},  // not in the code page: '?'
        {"\xD0" "ab", "63.0 97.0 98.0"},  // a character cut short: '?', then the byte that cut it
        {"\xD0\xD0\xAF", "63.0 159.0"},
        {"\xC0\x8D\xE0\x80\x9B", "63.0 63.0 63.0 63.0 63.0"},  // overlong Enter and Esc
        {"\xE2\x82\x1b[A", "63.0 0.72"},
        {"\x1b[A\x1b[B\x1b[C\x1b[D", "0.72 0.80 0.77 0.75"},
        {"\x1bOA\x1bOB\x1bOC\x1bOD", "0.72 0.80 0.77 0.75"},  // application cursor keys
        {"\x1b[H\x1b[F\x1bOH\x1bOF", "0.71 0.79 0.71 0.79"},
        {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", "0.71 0.79 0.71 0.79"},
        {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "0.82 0.83 0.73 0.81"},
        {"\x1bOP\x1bOQ\x1bOR\x1bOS", "0.59 0.60 0.61 0.62"},
        {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", "0.59 0.60 0.61 0.62 0.63"},
        {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", "0.64 0.65 0.66 0.67 0.68"},
        {"\x1b[23~\x1b[24~", "0.133 0.134"},
        {"\x1b[[A\x1b[[E", "0.59 0.63"},  // the Linux console's F1 and F5
        {"\x1b[1;5A\x1b[3;2~\x1b[1;2P", "0.72 0.83 0.59"},  // modifiers are dropped
        {"\x1b[Z", "0.15"},                                 // Shift-Tab
        {"\x1bOM", "13.0"},                                 // keypad Enter
        {"\x1b[200~x\x1b[201~", "120.0"},  // unknown sequences are no keys
        {"\x1b[1;2R", "0.61"},             // Shift-F3, when no position report is awaited
        {"\x1bx\x1bX\x1b" "1\x1b" "9\x1b" "0", "0.45 0.45 0.120 0.128 0.129"},  // Alt with letters, digits
        {"\x1b-\x1b \x1b~", "0.0 0.0 0.0"},  // Alt with other printable keys
        {"\x1b\x7f\x1b\t", "27.0 8.0 27.0 9.0"},  // Esc before a control key is Esc
        {"\x1b\x1b[A", "27.0 0.72"},
        {"\x1b[1\x03", "3.0"},  // a sequence broken off by a control key
    };
    for (const KeyCase& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << testing::PrintToString(c.bytes);
}

// Scan codes follow the key's place on the keyboard, not the alphabet: q, w and e are 16, 17 and
// 18, while a is 30.
TEST(KeyDecoder, AltWithEveryLetterIsItsKeysScanCode) {
    std::string bytes;
    // The std::string is needed: adding a char to the bare literal would move the pointer instead
    // of appending.
    for (char letter = 'a'; letter <= 'z'; ++letter) bytes += std::string("\x1b") + letter;
    EXPECT_EQ(decode(bytes),
              "0.30 0.48 0.46 0.32 0.18 0.33 0.34 0.35 0.23 0.36 0.37 0.38 0.50 "
              "0.49 0.24 0.25 0.16 0.19 0.31 0.20 0.22 0.47 0.17 0.45 0.21 0.44");
}

// The length is given explicitly, since a string built from the literal alone would end at the NUL
// and be empty.
TEST(KeyDecoder, NulIsTheExtendedCtrlAt) { EXPECT_EQ(decode(std::string("\0", 1)), "0.3"); }

TEST(KeyDecoder, TheTerminalsOwnEraseCharacterIsBackspace) {
    // With 8 as the erase character, 127 loses its Backspace meaning and passes through as an
    // ordinary code.
    EXPECT_EQ(decode("\x08\x7f", 8), "8.0 127.0");
    EXPECT_EQ(decode("\x7f", 0), "127.0");  // an erase character switched off
}

TEST(KeyDecoder, SequencesAndCharactersSplitBetweenReads) {
    const std::vector<std::string> pieces = {"\x1b", "[", "1", "5", "~", "\xD0", "\xAF", "\x1bO", "P"};
    KeyDecoder decoder(del_erase);
    for (const std::string& piece : pieces) {
        decoder.feed(piece.data(), piece.size());
        // awaiting_more tells of pending input, not of queued keys: after "~" it is false although
        // F5 is still waiting to be taken.
        EXPECT_EQ(decoder.awaiting_more(), piece == "\x1b" || piece == "[" || piece == "1" ||
                                               piece == "5" || piece == "\xD0" || piece == "\x1bO");
    }
    EXPECT_EQ(keys_of(decoder), "0.63 159.0 0.59");
}

TEST(KeyDecoder, NoFurtherByteMakesALoneEscOrTheBytesOfACutSequence) {
    KeyDecoder decoder(del_erase);
    decoder.feed("\x1b", 1);
    EXPECT_EQ(keys_of(decoder), "");
    decoder.give_up_waiting();
    EXPECT_EQ(keys_of(decoder), "27.0");
    decoder.feed("\x1b[2", 3);
    decoder.give_up_waiting();
    EXPECT_FALSE(decoder.awaiting_more());
    // The three held bytes come out as separate keys: Esc, '[' and '2'. The next give_up_waiting
    // has nothing pending and adds no key.
    EXPECT_EQ(keys_of(decoder), "27.0 91.0 50.0");
    decoder.give_up_waiting();
    EXPECT_EQ(keys_of(decoder), "");
}

TEST(KeyDecoder, NoFurtherByteMakesAltWithTheKeysThatBeginSequences) {
    // Just two bytes are held here, so they read as Alt with a key: O has scan code 24, and '['
    // gives 0.0 like other printable keys that are neither letters nor digits.
    const KeyCase cases[] = {{"\x1bO", "0.24"}, {"\x1b[", "0.0"}};
    for (const KeyCase& c : cases) {
        KeyDecoder decoder(del_erase);
        decoder.feed(c.bytes, 2);
        decoder.give_up_waiting();
        EXPECT_EQ(keys_of(decoder), c.keys) << testing::PrintToString(c.bytes);
    }
}

TEST(KeyDecoder, NoFurtherByteEndsACharacterCutShortAsQuestionMark) {
    KeyDecoder decoder(del_erase);
    decoder.feed("\xD1", 1);
    EXPECT_EQ(keys_of(decoder), "");
    decoder.give_up_waiting();
    EXPECT_FALSE(decoder.awaiting_more());
    // Fed directly after D1, this byte would have completed я (239.0); the pending start is
    // already gone, so it stands alone.
    decoder.feed("\x8F", 1);  // a stray continuation byte afterwards is one more '?'
    EXPECT_EQ(keys_of(decoder), "63.0 63.0");
}

TEST(KeyDecoder, PositionReportTakenOnlyWhenExpectedKeysAroundItKept) {
    KeyDecoder decoder(del_erase);
    decoder.expect_position_report(true);
    // The report gives the row first, then the column. Without the expectation, a sequence of this
    // form ending in R is read as F3.
    const std::string bytes = "a\x1b[12;34Rb";
    decoder.feed(bytes.data(), bytes.size());
    const auto report = decoder.take_position_report();
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->column, 34);
    EXPECT_EQ(report->row, 12);
    EXPECT_FALSE(decoder.take_position_report().has_value());
    EXPECT_EQ(keys_of(decoder), "97.0 98.0");
}

TEST(KeyDecoder, ClearForgetsKeysAndABegunSequence) {
    KeyDecoder decoder(del_erase);
    decoder.feed("ab\x1b[", 4);
    decoder.clear();
    EXPECT_FALSE(decoder.awaiting_more());
    // If ESC [ were still pending, this A would complete the Up key, 0.72, instead of being the
    // letter 65.0.
    decoder.feed("A", 1);
    EXPECT_EQ(keys_of(decoder), "65.0");
}

}  // namespace
