// Signals sent while a program has the terminal in raw mode: weekday at its
// key, each screen program at its first key wait. Every signal whose default
// is to end the program ends it by that same signal, with the terminal's
// settings as before and, for a screen program, its colours reset and its
// cursor shown; while a stop signal holds a screen program the terminal is
// as it was found, and raw again once it goes on.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <time.h>

#include <string>
#include <vector>

#include "tests/support/catalog.h"
#include "tests/support/process.h"
#include "tests/support/pty.h"

namespace {

using testing_support::PtySession;

constexpr char farewell[] = "\x1b[0m\x1b[?25h";

// The children that end by QUIT, ABRT, SEGV and the like leave no core file.
const bool no_core_files = [] {
    const rlimit none{0, 0};
    return setrlimit(RLIMIT_CORE, &none) == 0;
}();

// SIGINT is the interrupt key of a screen program; SIGPIPE (and SIGXFSZ)
// the console ignores; SIGKILL cannot be handled.
std::vector<int> ending_signals(bool with_interrupt) {
    std::vector<int> signals = {SIGHUP,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT, SIGBUS,
                                SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGALRM, SIGTERM,
                                SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR, SIGSYS};
    if (with_interrupt) signals.push_back(SIGINT);
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) signals.push_back(number);
    return signals;
}

std::string fresh_terminal_settings() {
    PtySession idle("/bin/sleep", 25, 80, {"10"});
    return idle.terminal_settings();
}

// Under the sanitizers a fault signal is reported as a crash, with their exit code.
bool reported_by_sanitizer(const PtySession& session, int exit_code, int signal_number) {
    const bool fault = signal_number == SIGSEGV || signal_number == SIGBUS || signal_number == SIGFPE;
    return fault && session.end_signal() == 0 && exit_code > 0;
}

bool ends_with_farewell(const std::string& seen) {
    const std::size_t length = sizeof farewell - 1;
    return seen.size() >= length && seen.compare(seen.size() - length, length, farewell) == 0;
}

// A text each screen program shows at its first wait for a key, drawn in
// one piece when its whole screen is drawn.
std::string drawn_text(const std::string& program) {
    if (program == "charcode") return "символ и код символа A";
    if (program == "codetable") return "Таблица кодов";
    if (program == "multable") return "EXIT - ENTER";
    ADD_FAILURE() << "no text known for " << program;
    return {};
}

// A screen program at its first wait for a key.
void start_at_key_wait(PtySession& session) {
    ASSERT_TRUE(session.wait_for("\x1b[6n"));
    ASSERT_TRUE(session.wait_until_reading());
}

// Whether the sanitizers reported it (their report then follows on the terminal).
bool expect_ended_by(PtySession& session, int signal_number) {
    const int exit_code = session.wait_exit();
    if (reported_by_sanitizer(session, exit_code, signal_number)) return true;
    EXPECT_EQ(exit_code, -1);
    EXPECT_EQ(session.end_signal(), signal_number) << strsignal(session.end_signal());
    return false;
}

TEST(EndingSignals, EndWeekdayAtItsKeyWithTheTerminalAsFound) {
    ASSERT_TRUE(no_core_files);
    for (const int signal_number : ending_signals(true)) {
        SCOPED_TRACE(strsignal(signal_number));
        PtySession session("weekday");
        ASSERT_TRUE(session.wait_for(" ->"));
        const std::string settings_before = session.terminal_settings();
        session.type("3\r");
        ASSERT_TRUE(session.wait_for("Среда\r\r\n")) << session.seen();
        ASSERT_TRUE(session.wait_until_reading());
        ASSERT_NE(session.terminal_settings(), settings_before) << "the key wait is raw";
        kill(session.pid(), signal_number);
        expect_ended_by(session, signal_number);
        EXPECT_EQ(session.terminal_settings(), settings_before);
    }
}

TEST(EndingSignals, EndEachScreenProgramWithTheTerminalGivenBack) {
    ASSERT_TRUE(no_core_files);
    const std::string fresh = fresh_terminal_settings();
    for (const std::string& program : testing_support::screen_programs()) {
        for (const int signal_number : ending_signals(false)) {
            SCOPED_TRACE(program + ": " + strsignal(signal_number));
            PtySession session(program);
            start_at_key_wait(session);
            kill(session.pid(), signal_number);
            const bool reported = expect_ended_by(session, signal_number);
            EXPECT_EQ(session.terminal_settings(), fresh);
            if (reported)
                EXPECT_NE(session.seen().find(farewell), std::string::npos);
            else
                EXPECT_TRUE(ends_with_farewell(session.seen())) << "colours reset, cursor shown";
        }
    }
}

// As a shell's job, so that a stop stops it (where no shell controls the
// group, none does: hand_over_test.cpp); continued, it draws its screen again.
TEST(StopSignals, HoldEachScreenProgramWithTheTerminalAsFound) {
    const std::string fresh = fresh_terminal_settings();
    for (const std::string& program : testing_support::screen_programs()) {
        SCOPED_TRACE(program);
        PtySession session(program, 25, 80, {}, true);
        start_at_key_wait(session);
        const std::string raw = session.terminal_settings();
        for (const int stop : {SIGTSTP, SIGTTIN, SIGTTOU}) {
            SCOPED_TRACE(strsignal(stop));
            kill(session.pid(), stop);
            ASSERT_TRUE(session.wait_until_stopped());
            session.wait_for(farewell, 100, session.seen().size());
            EXPECT_EQ(session.terminal_settings(), fresh);
            EXPECT_TRUE(ends_with_farewell(session.seen())) << "colours reset, cursor shown";
            const std::size_t before = session.seen().size();
            kill(session.pid(), SIGCONT);
            ASSERT_TRUE(session.wait_until_reading());
            EXPECT_EQ(session.terminal_settings(), raw);
            EXPECT_TRUE(session.wait_for(drawn_text(program), 10000, before)) << "drawn again";
        }
    }
}

// A screen program started with SIGTERM ignored keeps ignoring it: the
// terminal stays raw and the program goes on reading keys.
TEST(EndingSignals, AnIgnoredOneChangesNothing) {
    PtySession session("/bin/sh", 25, 80,
                       {"-c", "trap '' TERM; exec \"$0\"", testing_support::program_path("charcode")});
    start_at_key_wait(session);
    const std::string raw = session.terminal_settings();
    const std::size_t before = session.seen().size();
    kill(session.pid(), SIGTERM);
    session.type("a");
    ASSERT_TRUE(session.wait_for("a", 10000, before)) << session.seen();
    ASSERT_TRUE(session.wait_until_reading());
    EXPECT_EQ(session.terminal_settings(), raw);
    EXPECT_EQ(session.seen().find(farewell, before), std::string::npos) << "the terminal was not given back";
    session.type("\r\r");
    EXPECT_EQ(session.wait_exit(), 0);
}

// Stopped for longer than a farewell may take, then continued: the end still
// resets the colours and shows the cursor.
TEST(StopSignals, ALongStopStillEndsWithTheFarewell) {
    PtySession session("charcode", 25, 80, {}, true);
    start_at_key_wait(session);
    kill(session.pid(), SIGTSTP);
    ASSERT_TRUE(session.wait_until_stopped());
    const timespec longer_than_a_farewell{0, 600000000};
    nanosleep(&longer_than_a_farewell, nullptr);
    kill(session.pid(), SIGCONT);
    ASSERT_TRUE(session.wait_until_reading());
    session.type("\x03");
    EXPECT_EQ(session.wait_exit(), 255);
    EXPECT_TRUE(ends_with_farewell(session.seen())) << "colours reset, cursor shown";
}

}  // namespace
