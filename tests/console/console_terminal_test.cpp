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
