// Weekday on a terminal: the day shows before the key wait, the key is not
// echoed and is the exit code, and the terminal is left as it was found.
#include <gtest/gtest.h>

#include <signal.h>
#include <termios.h>
#include <time.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/support/process.h"
#include "tests/support/pty.h"

namespace {

using testing_support::PtySession;

// The terminal echoes "3" and Enter, and adds a CR to every LF written.
const std::string day_three_shown =
    "\r\r\nВведите номер дня недели (1..7)\r\r\n ->3\r\nСреда\r\r\n";

bool line_input(const PtySession& session) {
    const std::string settings = session.terminal_settings();
    const unsigned long lflag = std::strtoul(settings.substr(settings.find("lflag=") + 6).c_str(), nullptr, 16);
    return (lflag & ICANON) != 0;
}

// The key wait has begun once the terminal has left line input; a key typed
// before that would be echoed by the line input.
bool wait_for_key_wait(const PtySession& session) {
    for (int attempt = 0; attempt < 10000; ++attempt) {
        if (!line_input(session)) return true;
        const timespec pause{0, 1000000};
        nanosleep(&pause, nullptr);
    }
    return false;
}

// Types 3 and Enter and waits until the day is shown and the key wait has begun.
void type_day_three(PtySession& session) {
    ASSERT_TRUE(session.wait_for(" ->")) << session.seen();
    session.type("3\r");
    ASSERT_TRUE(session.wait_for("Среда\r\r\n")) << session.seen();
    ASSERT_TRUE(wait_for_key_wait(session));
}

struct KeyCase {
    const char* name;
    std::string_view keys;
    int code;
    const char* settings = "";  // stty's words for the terminal before the program
    // Typed a short pause after `keys`, as a slow link delivers a key's bytes.
    std::string_view later = {};
};

// Far shorter than the wait for the rest of a key.
constexpr timespec slow_link_pause{0, 5000000};

void PrintTo(const KeyCase& key_case, std::ostream* out) { *out << key_case.name; }

class WeekdayKey : public testing::TestWithParam<KeyCase> {};

TEST_P(WeekdayKey, OneKeyPressEndsWithItsCodeAndNoEcho) {
    PtySession session("weekday");
    ASSERT_TRUE(session.wait_for(" ->"));
    const std::string settings_before = session.terminal_settings();
    type_day_three(session);
    session.type(GetParam().keys);
    EXPECT_EQ(session.wait_exit(), GetParam().code);
    EXPECT_EQ(session.seen(), day_three_shown);
    EXPECT_EQ(session.terminal_settings(), settings_before);
}

INSTANTIATE_TEST_SUITE_P(
    Weekday, WeekdayKey,
    testing::Values(KeyCase{"Enter", "\r", 13}, KeyCase{"Esc", "\x1b", 27},
                    KeyCase{"Letter", "a", 'a'}, KeyCase{"CtrlC", "\x03", 3},
                    KeyCase{"CtrlZ", "\x1a", 26}, KeyCase{"CtrlS", "\x13", 19},
                    KeyCase{"CyrillicYa", "я", 239}, KeyCase{"CharacterCutShort", "\xD0", '?'},
                    KeyCase{"OverlongCr", "\xC0\x8D", '?'},
                    // As the screen takes them: the terminal's erase character is
                    // Backspace, the keypad's Enter is Enter, Ctrl-J is no Enter.
                    KeyCase{"Backspace", "\x7f", 8}, KeyCase{"CtrlH", "\x08", 8},
                    KeyCase{"KeypadEnter", "\x1bOM", 13}, KeyCase{"CtrlJ", "\n", 10}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

class WeekdayExtendedKey : public testing::TestWithParam<KeyCase> {};

// After the program a shell reads on: what it gets is what the key left behind.
TEST_P(WeekdayExtendedKey, GivesZeroAndLeavesNothingForTheShell) {
    const std::string settings = GetParam().settings;
    const std::string script = (settings.empty() ? "" : "stty " + settings + "; ") +
                               "\"$0\"; echo \"code $?\"; stty -icanon min 0 time 1; cat -v; echo \"[left]\"";
    PtySession session("/bin/sh", 25, 80, {"-c", script, testing_support::program_path("weekday")});
    type_day_three(session);
    session.type(GetParam().keys);
    if (!GetParam().later.empty()) {
        nanosleep(&slow_link_pause, nullptr);
        session.type(GetParam().later);
    }
    ASSERT_TRUE(session.wait_for("[left]")) << session.seen();
    EXPECT_NE(session.seen().find(day_three_shown + "code 0\r\n[left]"), std::string::npos)
        << session.seen();
}

INSTANTIATE_TEST_SUITE_P(
    Weekday, WeekdayExtendedKey,
    testing::Values(KeyCase{"ArrowUp", "\x1b[A", 0}, KeyCase{"ArrowUpApplication", "\x1bOA", 0},
                    KeyCase{"F5", "\x1b[15~", 0}, KeyCase{"CtrlRight", "\x1b[1;5C", 0},
                    KeyCase{"LinuxConsoleF1", "\x1b[[A", 0}, KeyCase{"AltX", "\x1bx", 0},
                    KeyCase{"AltShiftO", "\x1bO", 0},
                    KeyCase{"ArrowUpOverASlowLink", "\x1b", 0, "", "[A"},
                    // A typed NUL (Ctrl-@) is no Backspace when the erase character is off.
                    KeyCase{"NulWithEraseOff", {"\0", 1}, 0, "erase undef"}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(WeekdayTerminal, OneCtrlDAtTheNumberEndsTheInputAndTheKeyIsStillRead) {
    PtySession session("weekday");
    ASSERT_TRUE(session.wait_for(" ->"));
    session.type("\x04");
    ASSERT_TRUE(session.wait_for("Число должно быть в диапазоне 1..7\r\r\n")) << session.seen();
    ASSERT_TRUE(wait_for_key_wait(session));
    session.type("x");
    EXPECT_EQ(session.wait_exit(), 'x');
    EXPECT_EQ(session.seen(),
              "\r\r\nВведите номер дня недели (1..7)\r\r\n ->Число должно быть в диапазоне 1..7\r\r\n");
}

// A flood of signals keeps the wait that tells Esc from an escape sequence
// within its time limit.
TEST(WeekdayTerminal, EscAloneIsTheEscKeyAlsoUnderAFloodOfSignals) {
    PtySession session("weekday");
    type_day_three(session);
    ASSERT_TRUE(session.wait_until_reading());
    session.type("\x1b");
    const long long guard = testing_support::now_ms() + 10000;
    int code = -1;
    while (code == -1 && session.end_signal() == 0 && testing_support::now_ms() < guard) {
        kill(session.pid(), SIGCONT);
        code = session.wait_exit(2);
    }
    EXPECT_EQ(code, 27);
}

TEST(WeekdayTerminal, InterruptKeyAtTheNumberEndsByTheSignal) {
    PtySession session("weekday");
    ASSERT_TRUE(session.wait_for(" ->"));
    session.type("\x03");
    EXPECT_EQ(session.wait_exit(), -1);
    EXPECT_EQ(session.end_signal(), SIGINT);
}

// Weekday started by a shell that tells its process number and becomes the program.
class WeekdayWithPid : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.wait_for(" ->"));
        settings_before = session.terminal_settings();
        const auto pid_at = session.seen().find("pid ");
        ASSERT_NE(pid_at, std::string::npos);
        pid = static_cast<pid_t>(std::atol(session.seen().c_str() + pid_at + 4));
    }

    PtySession session{"/bin/sh", 25, 80,
                       {"-c", "echo \"pid $$.\"; exec \"$0\"", testing_support::program_path("weekday")},
                       true};
    std::string settings_before;
    pid_t pid = 0;
};

TEST_F(WeekdayWithPid, StoppedFromOutsideDuringTheKeyWaitLeavesTheTerminalAsFoundUntilContinued) {
    type_day_three(session);
    for (const int stop : {SIGTSTP, SIGTTIN, SIGTTOU}) {
        SCOPED_TRACE(strsignal(stop));
        kill(pid, stop);
        ASSERT_TRUE(session.wait_until_stopped());
        EXPECT_EQ(session.terminal_settings(), settings_before);
        kill(pid, SIGCONT);
        ASSERT_TRUE(wait_for_key_wait(session));
    }
    session.type("x");
    EXPECT_EQ(session.wait_exit(), 'x');
    EXPECT_EQ(session.terminal_settings(), settings_before);
    EXPECT_EQ(session.seen().substr(session.seen().find('\n') + 1), day_three_shown)
        << "the key is not echoed";
}

TEST_F(WeekdayWithPid, TerminatedDuringTheKeyWaitRestoresTheTerminal) {
    type_day_three(session);
    kill(pid, SIGTERM);
    EXPECT_EQ(session.wait_exit(), -1);
    EXPECT_EQ(session.end_signal(), SIGTERM);
    EXPECT_EQ(session.terminal_settings(), settings_before);
}

}  // namespace
