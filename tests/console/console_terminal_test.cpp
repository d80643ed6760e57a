// The console on a terminal: prompts show before the wait, text is UTF-8,
// Enter ends a line, Ctrl-C ends the program with 255.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/pty.h"

namespace {

using testing_support::PtySession;

TEST(Terminal, PromptShowsInUtf8BeforeAnythingIsTyped) {
    PtySession session("digits");
    ASSERT_TRUE(session.wait_for("введите натуральное число ")) << session.seen();
    session.type("305\r");
    // The terminal itself adds a CR to each LF: CR LF shows as CR CR LF.
    ASSERT_TRUE(session.wait_for("в числе305 количество  цифр 3\r\r\n"
                                 "Программадан шыгу ушiн Enter бас\r\r\n"))
        << session.seen();
    session.type("\r");
    EXPECT_EQ(session.wait_exit(), 0);
}

TEST(Terminal, TypedUtf8ArrivesAsCodePage866) {
    // The driver echoes the code of the first byte read: Cyrillic "я" is 239.
    PtySession session(CONSOLE_DRIVER, 25, 80, {"char"});
    session.type("я\r");
    EXPECT_TRUE(session.wait_for("239|")) << session.seen();
    EXPECT_EQ(session.wait_exit(), 0);
}

// Malformed UTF-8 is never read as another byte: an overlong digit is no
// digit, an overlong CR ends no line, an overlong Ctrl-Z ends no input.
struct TypedCase {
    const char* name;
    std::string keys;
    std::string read;  // what the driver's read_string gave, "[text]length|"
};

void PrintTo(const TypedCase& typed, std::ostream* out) { *out << typed.name; }

class TypedMalformed : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedMalformed, GivesOneQuestionMarkForEachInvalidPart) {
    PtySession session(CONSOLE_DRIVER, 25, 80, {"string"});
    session.type(GetParam().keys);
    EXPECT_TRUE(session.wait_for(GetParam().read)) << session.seen();
    EXPECT_EQ(session.wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, TypedMalformed,
    testing::Values(TypedCase{"OverlongDigits", "\xC0\xB1\xC0\xB2\r", "[????]4|"},
                    TypedCase{"OverlongCr", "a\xC0\x8D" "b\r", "[a??b]4|"},
                    TypedCase{"OverlongCtrlZ", "\xC0\x9A" "c\r", "[??c]3|"},
                    TypedCase{"OverlongNul", "\xC0\x80\r", "[??]2|"},
                    TypedCase{"Surrogate", "\xED\xA0\x80\r", "[???]3|"},
                    TypedCase{"BeyondTheLast", "\xF4\x90\x80\x80\r", "[????]4|"},
                    TypedCase{"StrayContinuation", "\x80x\r", "[?x]2|"},
                    // Ctrl-D once gives the bytes typed, a second time the end.
                    TypedCase{"CutByTheEnd", "\xD0\x04\x04", "[?]1|"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Terminal, CharacterCutShortAtAReadBoundaryBecomesAQuestionMark) {
    // The first read ends with the lead byte of a two-byte character; the
    // next starts with a plain letter, so that read decodes to one byte more
    // than it took.
    PtySession session(CONSOLE_DRIVER, 25, 80, {"string"});
    session.type(std::string(127, 'x') + "\xd1" + std::string(200, 'a') + "\r");
    EXPECT_TRUE(session.wait_for("?" + std::string(127, 'a') + "]255|")) << session.seen();
    EXPECT_EQ(session.wait_exit(), 0);
}

TEST(Terminal, InterruptKeyEndsWith255AndNoMessage) {
    PtySession session("digits");
    ASSERT_TRUE(session.wait_for("число "));
    session.type("\x03");
    EXPECT_EQ(session.wait_exit(), 255);
    EXPECT_EQ(session.seen().find("Runtime"), std::string::npos);
}

}  // namespace
