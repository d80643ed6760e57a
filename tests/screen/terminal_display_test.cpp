// The display on a real (pseudo-)terminal: raw mode, keys as the terminal
// sends them, the start query, and the terminal given back on every way out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>

#include <string>
#include <vector>

#include "tests/support/catalog.h"
#include "tests/support/process.h"
#include "tests/support/pty.h"

namespace {

using testing_support::PtySession;

constexpr char farewell[] = "\x1b[0m\x1b[?25h";

// The settings of a pseudo-terminal as it is opened, before any program changes them.
std::string fresh_terminal_settings() {
    PtySession idle("/bin/sleep", 25, 80, {"10"});
    return idle.terminal_settings();
}

PtySession drive(std::vector<std::string> arguments, int rows = 25, int columns = 80) {
    return PtySession(TERMINAL_DISPLAY_DRIVER, rows, columns, arguments);
}

TEST(TerminalKeys, RawModeLetsEveryControlKeyThroughAndDecodesSequences) {
    PtySession session = drive({"keys"});
    ASSERT_TRUE(session.wait_for("\x1b[6n"));
    // Ctrl-S, Ctrl-Z and Ctrl-\ are keys here, not flow control, suspend or
    // quit; Enter (CR) is not made LF, and Ctrl-J (LF) stays itself.
    session.type("a\r\n\x7f\x13\x1a\x1c\x1b[A\x1bOP\x1b[15~\x1b[24~\x1b[3~я");
    EXPECT_TRUE(session.wait_for("97.0 13.0 10.0 8.0 19.0 26.0 28.0 0.72 0.59 0.63 0.134 0.83 239.0 "))
        << session.seen();
    session.type("q");
    EXPECT_EQ(session.wait_exit(), 0);
}

TEST(TerminalKeys, EscAloneIsTheEscKey) {
    PtySession session = drive({"keys"});
    ASSERT_TRUE(session.wait_for("\x1b[6n"));
    session.type("\x1b");
    EXPECT_TRUE(session.wait_for("27.0 ")) << session.seen();
    session.type("q");
    EXPECT_EQ(session.wait_exit(), 0);
}

TEST(TerminalStart, SizeFromTheSystemAndCursorFromTheTerminalsAnswer) {
    PtySession session = drive({"start"}, 30, 100);
    session.answer_cursor_question_with("\x1b[7;12R");
    EXPECT_TRUE(session.wait_for("100x30 at 12,7\n")) << session.seen();
    EXPECT_EQ(session.wait_exit(), 0);
}

TEST(TerminalStart, ATerminalThatDoesNotAnswerLeavesTheCursorAtTheTopLeft) {
    PtySession session = drive({"start"}, 25, 80);
    session.answer_cursor_question_with("");
    EXPECT_TRUE(session.wait_for("80x25 at 1,1\n")) << session.seen();
    EXPECT_EQ(session.wait_exit(), 0);
}

struct WayOut {
    const char* name;
    std::vector<std::string> arguments;
    const char* keys;  // typed once the driver waits
    int exit_code;     // -1: ended by `end_signal`
    int end_signal;
};

TEST(TerminalRestored, OnEveryWayOut) {
    const std::string fresh = fresh_terminal_settings();
    const WayOut ways[] = {
        {"normal end", {"keys"}, "q", 0, 0},
        {"break key", {"keys"}, "\x03", 255, 0},
        {"SIGTERM", {"raise", std::to_string(SIGTERM)}, "", -1, SIGTERM},
        {"SIGHUP", {"raise", std::to_string(SIGHUP)}, "", -1, SIGHUP},
        {"SIGQUIT", {"raise", std::to_string(SIGQUIT)}, "", -1, SIGQUIT},
        {"a crash", {"fault"}, "", -1, SIGSEGV},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        PtySession session = drive(way.arguments);
        ASSERT_TRUE(session.wait_for("\x1b[6n"));
        session.type(way.keys);
        const int exit_code = session.wait_exit();
        // Under the sanitizers a crash is reported and ends with their exit code.
        const bool reported_crash = way.end_signal == SIGSEGV && session.end_signal() == 0 && exit_code > 0;
        if (!reported_crash) {
            EXPECT_EQ(exit_code, way.exit_code);
            EXPECT_EQ(session.end_signal(), way.end_signal);
        }
        EXPECT_NE(session.seen().find(farewell), std::string::npos) << session.seen();
        EXPECT_EQ(session.terminal_settings(), fresh);
    }
}

TEST(TerminalRestored, BreakKeyEndsTheWaitAndIsNoticed) {
    PtySession session = drive({"keys"});
    ASSERT_TRUE(session.wait_for("\x1b[6n"));
    EXPECT_NE(session.terminal_settings(), fresh_terminal_settings());  // raw while it runs
    session.type("\x03");
    EXPECT_TRUE(session.wait_for("break")) << session.seen();
    EXPECT_EQ(session.wait_exit(), 255);
}

struct EndCase {
    const char* how;
    const char* keys;   // typed at the wait
    const char* after;  // what shows after the wait, before the farewell
    bool destroyed;     // the program's objects destroyed, what they write shown after `after`
    int exit_code;
};

// Every end shows what was written after the last wait for a key, and at
// every end but a stop what the program's objects write as they are
// destroyed; then it gives the terminal back: the farewell last, the
// settings as they were.
TEST(TerminalEnd, WhatIsWrittenIsShownAtEveryEndAndTheFarewellComesLast) {
    const std::string fresh = fresh_terminal_settings();
    const EndCase ends[] = {
        {"normal", "\r", "last", true, 0},
        {"return", "\r", "last", true, 0},
        {"exit", "\r", "last", true, 0},
        {"error", "\r", "Runtime error 106 at ", false, 106},
        {"break", "\x03", "^C\r\n", false, 255},
    };
    for (const EndCase& end : ends) {
        SCOPED_TRACE(end.how);
        PtySession session = drive({"end", end.how});
        // Answered by the test, at the key wait: the start's wait for the
        // answer is over by then whatever the machine's speed, so each run
        // takes the same way (the late answer from among the keys).
        session.answer_cursor_question_with("");
        // The wait shows what was written before it.
        ASSERT_TRUE(session.wait_for("drawn")) << session.seen();
        ASSERT_TRUE(session.wait_until_reading());
        const std::size_t wait = session.seen().size();
        session.type("\x1b[1;1R");
        session.type(end.keys);
        EXPECT_EQ(session.wait_exit(), end.exit_code);
        const std::string& seen = session.seen();
        const std::size_t after = seen.find(end.after, wait);
        EXPECT_NE(after, std::string::npos) << seen;
        EXPECT_EQ(seen.find(farewell), seen.size() - (sizeof farewell - 1)) << seen;
        EXPECT_LT(after, seen.size() - (sizeof farewell - 1)) << seen;
        const std::size_t destroyed = seen.find("bye", after);
        if (end.destroyed) {
            EXPECT_LT(destroyed, seen.size() - (sizeof farewell - 1)) << seen;
        } else {
            EXPECT_EQ(destroyed, std::string::npos) << seen;
        }
        EXPECT_EQ(session.terminal_settings(), fresh);
    }
}

struct LateAnswerCase {
    const char* name;
    const char* how;        // the driver's end
    bool at_the_key_wait;   // answered while it waits for Enter; otherwise once the farewell shows
};

// A terminal that answers the cursor question only after the start's wait
// (a slow link): the answer is taken, while the program waits for a key or
// at its end, and nothing of it reaches the shell after the program.
TEST(TerminalEnd, ALateAnswerToTheCursorQuestionNeverReachesTheShell) {
    const LateAnswerCase cases[] = {
        {"at the key wait", "normal", true},
        {"at the end", "normal", false},
        {"at the end after an error", "error", false},
    };
    for (const LateAnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string script =
            std::string("\"$0\" end ") + c.how + "; stty -icanon min 0 time 1; cat -v; echo \"[left]\"";
        PtySession session("/bin/sh", 25, 80, {"-c", script, TERMINAL_DISPLAY_DRIVER});
        session.answer_cursor_question_with("");
        ASSERT_TRUE(session.wait_for("drawn")) << session.seen();
        if (c.at_the_key_wait) {
            ASSERT_TRUE(testing_support::wait_until_in_system_call(
                testing_support::child_of(session.pid()), SYS_ppoll, "0x0"));
            session.type("\x1b[1;1R");
            session.type("\r");
        } else {
            session.type("\r");
            ASSERT_TRUE(session.wait_for(farewell)) << session.seen();
            session.type("\x1b[1;1R");
        }
        ASSERT_TRUE(session.wait_for("[left]")) << session.seen();
        const std::string& seen = session.seen();
        EXPECT_EQ(seen.find("1;1R"), std::string::npos) << seen;
        EXPECT_NE(seen.find(std::string(farewell) + "[left]"), std::string::npos) << seen;
    }
}

// A flood of signals (resizes, say) keeps the wait that tells Esc from an
// escape sequence within its time limit.
TEST(TerminalKeys, EscAloneIsTheEscKeyAlsoUnderAFloodOfSignals) {
    PtySession session = drive({"keys"});
    ASSERT_TRUE(session.wait_for("\x1b[6n"));
    ASSERT_TRUE(session.wait_until_reading());
    session.type("\x1b");
    const long long guard = testing_support::now_ms() + 10000;
    bool seen = false;
    while (!seen && testing_support::now_ms() < guard) {
        kill(session.pid(), SIGWINCH);
        seen = session.wait_for("27.0 ", 2);
    }
    EXPECT_TRUE(seen) << session.seen();
    session.type("q");
    EXPECT_EQ(session.wait_exit(), 0);
}

// Signals that come while the terminal is being given back, and a terminal
// nobody reads, so that the farewell cannot be written: the program still
// ends, by one of them, and the settings come back.
TEST(TerminalRestored, SignalsDuringTheHandBackEndTheProgram) {
    const rlimit no_core_files{0, 0};
    ASSERT_EQ(setrlimit(RLIMIT_CORE, &no_core_files), 0);
    const std::string fresh = fresh_terminal_settings();
    PtySession session = drive({"fill"});
    ASSERT_TRUE(session.wait_for("\x1b[6n"));
    // From here on nothing is read: the driver fills the terminal and ends,
    // and its farewell waits for room.
    ASSERT_TRUE(testing_support::wait_until_in_system_call(session.pid(), SYS_poll));
    for (const int signal_number : {SIGTERM, SIGQUIT, SIGHUP, SIGTERM, SIGQUIT})
        kill(session.pid(), signal_number);
    EXPECT_EQ(session.wait_exit(), -1);
    EXPECT_TRUE(session.end_signal() == SIGTERM || session.end_signal() == SIGQUIT ||
                session.end_signal() == SIGHUP)
        << strsignal(session.end_signal());
    EXPECT_EQ(session.terminal_settings(), fresh);
}

// A stop that comes during the hand-back of an ending signal waits for it:
// the program ends by the ending signal and is never left stopped.
TEST(TerminalRestored, AStopDuringTheHandBackOfAnEndWaitsForIt) {
    const std::string fresh = fresh_terminal_settings();
    for (const int stop : {SIGTSTP, SIGTTIN}) {
        SCOPED_TRACE(strsignal(stop));
        PtySession session = drive({"fill"});
        ASSERT_TRUE(session.wait_for("\x1b[6n"));
        ASSERT_TRUE(testing_support::wait_until_in_system_call(session.pid(), SYS_poll));
        kill(session.pid(), SIGTERM);
        kill(session.pid(), stop);
        EXPECT_EQ(session.wait_exit(), -1);
        EXPECT_EQ(session.end_signal(), SIGTERM) << strsignal(session.end_signal());
        EXPECT_EQ(session.terminal_settings(), fresh);
    }
}

TEST(NoTerminal, EndsAtOnceWithOneLineAndExitCode1) {
    std::vector<std::string> programs = testing_support::screen_programs();
    programs.insert(programs.begin(), TERMINAL_DISPLAY_DRIVER);
    for (const std::string& program : programs) {
        testing_support::ProcessOptions options;
        options.new_session = true;
        options.arguments = {"-c", "exec " + testing_support::program_path(program) + " 2>&1"};
        const testing_support::ProcessResult result = testing_support::run_program("/bin/sh", options);
        const std::string name = program.substr(program.rfind('/') + 1);
        EXPECT_EQ(result.output, name + ": no terminal to draw on (/dev/tty: No such device or address)\n");
        EXPECT_EQ(result.exit_code, 1) << name;
    }
}

}  // namespace
